// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "periods.h"
#include "pupilpage.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <atomic>
#include <span>
#include <vector>

// The class's reading of each quantity, gathered from every pupil's page over a period.

// One pupil's reading of the quantities.
struct PupilQuantities {
    QString name;
    QuantityGrid grid;                    // what was answered, right and misread
    std::array<int, kQuantities> shown{}; // a question still on screen at the bell included
    QList<Confusion> confusions;          // all of them, most frequent first
    int level = 0; // the level advice speaks of (adviceLevel), for the recent answers only
    SpeedTrend speed;

    // Right on fewer than two answers in three, over two answers or more.
    bool inDifficulty(int quantity) const;
    bool wrongAtLeastOnce(int quantity) const;
    QList<Confusion> confusionsOf(int quantity) const;
};
// With speed, the speed of recognition too: only the class per quantity shows it.
PupilQuantities pupilQuantities(const QString& name, std::span<const GridAnswer> answers,
                                bool speed = false);

// A confusion over the class: its count over all the pupils, and how many pupils made it.
struct ClassConfusion {
    Confusion confusion;
    int pupils = 0;
    bool operator==(const ClassConfusion&) const = default;
};

struct ClassQuantity {
    int shown = 0;
    int answered = 0;
    int right = 0;
    int medianMs = -1; // the median of the pupils' median times of right answers; -1 when none
    int pupils = 0;    // pupils shown the quantity
    int inDifficulty = 0;
    QList<Confusion> confusions; // the class's wrong answers for it, most frequent first
    bool operator==(const ClassQuantity&) const = default;
};

struct ClassQuantities {
    std::array<ClassQuantity, kQuantities> cells;
    QList<ClassConfusion> confusions; // most frequent first
    QList<PupilQuantities> pupils;    // in the order of the pupils' list
    SpeedTrend speed;                 // the median of the pupils' medians, month by month
};
ClassQuantities classQuantities(QList<PupilQuantities> pupils);

// A pupil's answers, kept to work the class's figures out again over another period without
// reading the journals again.
struct PupilAnswers {
    QString name;
    std::vector<GridAnswer> answers;
};

// Reads every pupil's journal once and keeps the series of the period; done counts the
// pupils read, for a progress bar. A journal that cannot be read counts as empty. With kept,
// every pupil's answers are kept there for other periods. With speed, the class's speed of
// recognition too.
ClassQuantities readClassQuantities(const QString& dataFolder, const Period& period,
                                    std::atomic<int>* done = nullptr,
                                    QList<PupilAnswers>* kept = nullptr, bool speed = false);

// The class's recent answers (recentAnswers: at each pupil's level, within `days` days of his
// play) over the period, each level read from the results file. With kept, every pupil's
// answers are kept there, all of them.
ClassQuantities readRecentQuantities(const QString& dataFolder, const Period& period, int days,
                                     QList<PupilAnswers>* kept = nullptr);

// The class over the period, from the answers kept; the same figures as readClassQuantities.
ClassQuantities classQuantitiesIn(const QList<PupilAnswers>& pupils, const Period& period,
                                  bool speed = false);

// The pupils who got a quantity wrong at least once, the lowest share of right answers first:
// the group for the next lesson.
QList<const PupilQuantities*> pupilsMisreading(const ClassQuantities& quantities, int quantity);

// The group for a quantity: the pupils who read it badly, as the tooltip counts them, then the
// others who misread it at least once; each part the lowest share of right answers first.
struct QuantityGroup {
    QList<const PupilQuantities*> readingBadly;
    QList<const PupilQuantities*> others;
};
QuantityGroup quantityGroup(const ClassQuantities& quantities, int quantity);

// "0,73" of right answers over answered ones; empty when none was answered.
QString shareText(int right, int answered);
// "lu 74 ×5, 46 ×3"
QString misreadingsText(const QList<Confusion>& confusions);
// "47 : 38 justes sur 52 ; 6 élèves sur 24 la lisent mal ; lu 74 ×5, 46 ×3"
QString quantityToolTip(const ClassQuantities& quantities, int quantity);

// Better, worse or the same share of right answers from one period to the other.
enum class ShareChange { None, Better, Worse, Same };
ShareChange shareChange(const ClassQuantity& before, const ClassQuantity& after);
QString shareChangeText(ShareChange change);

// One line per quantity for a spreadsheet: UTF-8, ";", CRLF, the header first.
QByteArray quantitiesCsv(const ClassQuantities& quantities);
