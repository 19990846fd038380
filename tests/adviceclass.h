// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Two small classes whose advice is written by hand in the tests. Every answer is written out:
// a series is its day, its start, its level, and its answers, each a quantity, what was typed
// and how many times.

#include "classfolder.h"

#include <QList>

struct Typed {
    int number = 0;
    QByteArray typed;
    int times = 1;
};

// One series' journal lines, its answers a second apart from its start "AAAA-MM-JJ HH:MM".
inline QByteArray seriesLines(const QByteArray& start, int level, const QList<Typed>& answers) {
    QByteArray lines;
    int second = 0;
    for (const Typed& answer : answers) {
        for (int i = 0; i < answer.times; ++i, ++second) {
            const QByteArray at = start + ':' + QByteArray::number(second).rightJustified(2, '0');
            lines += journalText(at, start + ":00", level, answer.number, answer.typed, 1200);
        }
    }
    return lines;
}

// Each quantity first..last read right `times` times.
inline QList<Typed> rightOnes(int first, int last, int times = 1) {
    QList<Typed> answers;
    for (int n = first; n <= last; ++n)
        answers.append({n, QByteArray::number(n), times});
    return answers;
}

// Paul passed level 1 yesterday, misreading 1, 5, 6 and 9 before, and read all he saw right
// today. Adam, at level 5, misread 3 and 4 in November, at level 3. Lina misread 33 twice in 2
// answers, 29 eleven times in 15 and 23 ten times in 14. Zoé played one short series.
inline void writeAdviceClass(ElevesFolder& eleves) {
    eleves.results(u"Paul"_qs, registered(2));
    eleves.journal(u"Paul"_qs,
                   kJournalHead +
                       seriesLines("2027-01-11 09:00", 1,
                                   {{1, "2", 3},
                                    {1, "1", 2},
                                    {5, "4", 3},
                                    {5, "5", 2},
                                    {6, "7", 3},
                                    {6, "6", 2},
                                    {9, "8", 3},
                                    {9, "9", 2}}) +
                       seriesLines("2027-01-11 09:10", 1, rightOnes(1, 9, 2) + rightOnes(1, 3)) +
                       seriesLines("2027-01-12 09:00", 2, rightOnes(1, 9, 2) + rightOnes(10, 11)));

    eleves.results(u"Adam"_qs, registered(5));
    eleves.journal(u"Adam"_qs,
                   kJournalHead +
                       seriesLines("2026-11-10 09:00", 3,
                                   {{3, "4", 4}, {3, "3", 2}, {4, "3", 3}, {4, "4", 3}}) +
                       seriesLines("2026-12-07 09:00", 4, rightOnes(10, 39)) +
                       seriesLines("2027-01-08 09:00", 5,
                                   rightOnes(10, 22) + QList<Typed>{{23, "32", 3}, {23, "23", 2}} +
                                       rightOnes(24, 49)));

    eleves.results(u"Lina"_qs, registered(4));
    eleves.journal(u"Lina"_qs,
                   kJournalHead +
                       seriesLines("2027-01-07 09:00", 4,
                                   rightOnes(10, 19) +
                                       QList<Typed>{{33, "34", 2}, {29, "92", 6}, {29, "29", 2}}) +
                       seriesLines("2027-01-08 09:00", 4,
                                   {{29, "28", 5}, {29, "29", 2}, {23, "32", 10}, {23, "23", 4}}));

    eleves.results(u"Zoé"_qs, registered(3));
    eleves.journal(u"Zoé"_qs, kJournalHead + seriesLines("2027-01-12 10:00", 3,
                                                         {{12, "21", 3}, {12, "12", 5}}));
}

// Nineteen pupils played on Monday 11 January 2027, all at level 3 (1 to 29). Sixteen, P01 to
// P16, read 1 to 19 right once and 12 as 13 once. P01 to P08 also swap digits, 10 times down to
// 3. P17 to P19 read 1 to 12 right once and 12 as 13 eight times; P17 also writes 07 for 7
// three times.
inline const QList<QList<Typed>> kSwaps = {{{12, "21", 6}, {13, "31", 4}},
                                           {{12, "21", 5}, {13, "31", 4}},
                                           {{12, "21", 4}, {14, "41", 4}},
                                           {{12, "21", 4}, {15, "51", 3}},
                                           {{13, "31", 3}, {16, "61", 3}},
                                           {{17, "71", 5}},
                                           {{18, "81", 4}},
                                           {{19, "91", 3}}};

inline QString weekPupil(int i) {
    return u"P%1"_qs.arg(i, 2, 10, QChar(u'0'));
}

inline void writeWeekClass(ElevesFolder& eleves) {
    for (int i = 1; i <= 19; ++i) {
        eleves.results(weekPupil(i), registered(3));
        QList<Typed> answers;
        if (i <= 16) {
            answers = rightOnes(1, 19) + QList<Typed>{{12, "13", 1}};
            if (i <= kSwaps.size())
                answers += kSwaps[i - 1];
        } else {
            answers = rightOnes(1, 12) + QList<Typed>{{12, "13", 8}};
            if (i == 17)
                answers.append({7, "07", 3});
        }
        eleves.journal(weekPupil(i), kJournalHead + seriesLines("2027-01-11 09:00", 3, answers));
    }
}
