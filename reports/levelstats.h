#pragma once

#include "classtable.h"
#include "levels.h"

#include <QList>
#include <QString>

// The class's levels: how many pupils stand at each, how long the class took to pass each,
// and who is stuck.

inline constexpr int kBlockedSeries = 10;

struct LevelStats {
    PerLevel<int> pupils{};       // pupils standing at each level
    PerLevel<int> medianSeries{}; // series needed to pass each level; 0 when none passed
    PerLevel<int> passedBy{};     // pupils that passed each level
};
LevelStats levelStats(const QList<PupilRow>& rows);

// How many series the pupil has played at their level since reaching it, when that is
// kBlockedSeries or more below the top level; 0 otherwise.
int blockedSeries(const PupilRow& row);
// "bloqué au niveau 4 depuis 12 séries"; empty when not blocked.
QString blockedText(const PupilRow& row);
