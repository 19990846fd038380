// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "classquantities.h"
#include "classtable.h"
#include "periods.h"
#include "supportgroups.h"

#include <QList>
#include <QString>
#include <QStringList>

// What the class did in a week, for one page: who played and how much, who did not, who is
// stuck, the quantities most misread, and the groups.

struct WeekPlayer {
    QString name;
    int series = 0;
    bool operator==(const WeekPlayer&) const = default;
};

struct WeekQuantity {
    int quantity = 0;
    int wrong = 0;
    int answered = 0;
    QStringList pupils; // who misread it at least once, the lowest share of right answers first
    bool operator==(const WeekQuantity&) const = default;
};

inline constexpr int kWeekQuantities = 5;

struct WeekSummary {
    Period period;
    QList<WeekPlayer> played; // in the class's order
    QStringList notPlayed;
    QStringList blocked;         // "Zoé : bloqué au niveau 4 depuis 12 séries"
    QList<WeekQuantity> misread; // the most needed first (moreNeeded), over kLeastPresentations
                                 // answers at least, kWeekQuantities at most
    QList<SupportGroup> groups;
};

// From Monday to today.
Period weekOf(const QDate& today);

// The week from the class's rows over the whole time and its recent answers over the week
// (readRecentQuantities), which the quantities and the groups are judged on.
WeekSummary weekSummary(const QList<PupilRow>& rows, const ClassQuantities& recent,
                        const Period& period);
// The same from the class's files.
WeekSummary readWeekSummary(const QString& dataFolder, const Period& period);

// "Zoé (3 séries)", "Léo (1 série)"
QString playerText(const WeekPlayer& player);
// "47 : lu faux 9 fois sur 14 — Zoé, Léo"
QString weekQuantityText(const WeekQuantity& quantity);
// "Un zéro devant : Chloé (4 fois sur 8) ; à apporter : 7 ; aussi concernés : Léo"
QString weekGroupText(const SupportGroup& group);
