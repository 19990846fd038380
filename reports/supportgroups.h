// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "classquantities.h"

#include <QList>
#include <QString>
#include <optional>

// The groups for tomorrow's lesson, judged on each pupil's recent answers at his level
// (readRecentQuantities): one per kind of misreading, and one per range of ten already passed.

// A pupil is in a kind's group when at least kLeastTimes of his recent answers showed that kind,
// and at least one in kKindOneIn of them; in a passed range's group when at least kLeastTimes of
// his recent answers to its quantities were misread, and at least one in kOneIn of them. He is in
// his kMostGroupsEach most needed groups at most.
inline constexpr int kLeastTimes = 3;
inline constexpr int kKindOneIn = 10;
inline constexpr int kOneIn = 4;
inline constexpr int kMostGroupsEach = 2;
// A group holds kGroupSize pupils at most, the most needed; the others are "aussi concernés".
inline constexpr int kGroupSize = 6;
// The quantities to bring to the lesson, from the members' own errors.
inline constexpr int kLessonQuantities = 5;
inline constexpr int kLeastLessonQuantities = 3;

struct GroupMember {
    QString name;
    int times = 0;             // misreadings of the group's kind
    int outOf = 0;             // recent answers (to the range's quantities for a passed range)
    QList<Confusion> examples; // most frequent first
    bool operator==(const GroupMember&) const = default;
};

struct SupportGroup {
    std::optional<ConfusionKind> kind; // none: the quantities of a range of ten already passed
    int tens = -1;                     // that range: 0 for 1 to 9, 1 for 10 to 19…
    QList<GroupMember> members;        // at most kGroupSize, the most needed first (moreNeeded)
    QList<GroupMember> alsoConcerned;  // the others, the most needed first
    QList<int> quantities;             // for the lesson, the most needed first
    bool operator==(const SupportGroup&) const = default;
};

// The quantities a pupil at that level has passed: those of the levels below his.
bool passedQuantity(int quantity, int level);

// The groups that have pupils, kinds first in the order of ConfusionKind, then the ranges of ten
// in order; each pupil's recent answers and level as readRecentQuantities gives them.
QList<SupportGroup> supportGroups(const ClassQuantities& recent);

// "Dizaines et unités inversées", "Quantités déjà passées encore mal lues : de 10 à 19"
QString groupTitle(const SupportGroup& group);
// What to work on with the group.
QString groupWork(const SupportGroup& group);
// "16 lu 61, 47 lu 74 : 9 fois sur 14"; "7 lu 07" for a zero in front.
QString evidenceText(const GroupMember& member);
// "16 lu 61, 47 lu 74"
QString examplesText(const GroupMember& member);
