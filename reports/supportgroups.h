// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "classquantities.h"
#include "classtable.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

// The groups for the next support lessons: one per kind of misreading, each with the pupils for
// whom that kind is frequent over the period, and the evidence for each.

// A pupil is in a group when, over the period, that misreading came at least kLeastTimes times and
// at least once in kOneIn: a habit, not a slip. For a kind of misreading, once in kOneIn of all
// his misreadings; for the quantities of a range of ten that his level has passed, once in kOneIn
// of his answers to them.
inline constexpr int kLeastTimes = 3;
inline constexpr int kOneIn = 4;

enum class GroupKind { SwappedDigits, TensOffByOne, UnitsOffByOne, LeadingZero, PassedRange };

struct GroupMember {
    QString name;
    int times = 0;             // misreadings of the group's kind
    int outOf = 0;             // answers to the quantities concerned
    QList<Confusion> examples; // most frequent first
    bool operator==(const GroupMember&) const = default;
};

struct SupportGroup {
    GroupKind kind = GroupKind::SwappedDigits;
    int tens = -1;              // PassedRange: the range of ten, 0 for 1 to 9, 1 for 10 to 19…
    QList<GroupMember> members; // most misreadings first, then in French order
    bool operator==(const SupportGroup&) const = default;
};

// The quantities a pupil at that level has passed: those of the levels below his.
bool passedQuantity(int quantity, int level);

// The groups that have pupils, in the order of the kinds, the ranges of ten in order; levels
// gives each pupil's level by name (a pupil without one has passed no quantity).
QList<SupportGroup> supportGroups(const ClassQuantities& quantities,
                                  const QHash<QString, int>& levels);

// Each pupil's level by the name of his file.
QHash<QString, int> pupilLevels(const QList<PupilRow>& rows);

// The class's groups over the period, from its files.
QList<SupportGroup> readSupportGroups(const QString& dataFolder, const Period& period);

// "Dizaines et unités inversées", "Quantités déjà passées encore mal lues : de 10 à 19"
QString groupTitle(const SupportGroup& group);
// What to work on with the group.
QString groupWork(const SupportGroup& group);
// "16 lu 61, 47 lu 74 : 9 fois sur 14"; "7 lu 07" for a zero in front.
QString evidenceText(const GroupMember& member);
// "16 lu 61, 47 lu 74"
QString examplesText(const GroupMember& member);

// One line per pupil of each group: "groupe;élève;fois;sur;exemples", UTF-8, ";", CRLF.
QByteArray groupsCsv(const QList<SupportGroup>& groups);
