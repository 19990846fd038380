// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "classtable.h"
#include "levels.h"

#include <QList>
#include <QString>

// The class's levels: how many pupils stand at each, how long the class took to pass each,
// and who is stuck.

inline constexpr int kBlockedSeries = 10;

struct LevelStats {
    PerLevel<int> pupils{}; // by level, 1 to 12, as the results files give it; index 0 unused
    int pastTop = 0;        // pupils who passed level 12 ("12 ✓")
    PerLevel<int> medianSeriesTenths{}; // ten times the median of the series needed to pass
                                        // each level; 0 when none passed
    PerLevel<int> passedBy{};           // pupils that passed each level
};
// A level is passed when the next series is at a higher one, or when the last series promotes.
LevelStats levelStats(const QList<PupilRow>& rows);
// "2 séries", "1,5 série": a median of series as the table writes numbers.
QString medianSeriesText(int tenths);

// How many series the pupil has played at their level since reaching it, when that is
// kBlockedSeries or more below the top level; 0 otherwise.
int blockedSeries(const PupilRow& row);
// "bloqué au niveau 4 depuis 12 séries"; empty when not blocked.
QString blockedText(const PupilRow& row);
