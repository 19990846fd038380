// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A small class whose support groups and week are written by hand in the tests: every answer on
// Monday 4 January 2027.

#include "classfolder.h"

// `count` answers of a quantity, all typed the same, in a series of 2027-01-04 at that level.
inline QByteArray answers(int level, int number, const QByteArray& typed, int count) {
    QByteArray lines;
    const bool right = typed == QByteArray::number(number);
    for (int i = 0; i < count; ++i)
        lines += "2027-01-04 09:00:" + QByteArray::number(10 + i).rightJustified(2, '0') +
                 ";2027-01-04 09:00:00;" + QByteArray::number(level) + ';' +
                 QByteArray::number(number) + ';' + typed + ';' + (right ? "1" : "0") + ";1500\n";
    return lines;
}

inline void writeGroupsClass(ElevesFolder& eleves) {
    eleves.results(u"Anna"_qs, registered(7));
    eleves.journal(u"Anna"_qs, kJournalHead + answers(7, 16, "61", 3) + answers(7, 16, "16", 2) +
                                   answers(7, 47, "74", 2) + answers(7, 47, "47", 2));
    // One swap only: a slip; the units are a habit, and 25 is a quantity he has passed.
    eleves.results(u"Bruno"_qs, registered(4));
    eleves.journal(u"Bruno"_qs, kJournalHead + answers(4, 25, "26", 2) + answers(4, 25, "24", 1) +
                                    answers(4, 25, "25", 5) + answers(4, 13, "31", 1) +
                                    answers(4, 13, "13", 5));
    eleves.results(u"Chloé"_qs, registered(2));
    eleves.journal(u"Chloé"_qs, kJournalHead + answers(2, 7, "07", 4) + answers(2, 7, "7", 4));
    // At level 1 nothing is passed yet.
    eleves.results(u"Denis"_qs, registered(1));
    eleves.journal(u"Denis"_qs, kJournalHead + answers(1, 5, "15", 3));
    // Three misreadings of 34 out of 20 answers, fewer than one in four: not 30 to 39 again; but
    // all her misreadings are a ten too many or too few.
    eleves.results(u"Emma"_qs, registered(6));
    eleves.journal(u"Emma"_qs, kJournalHead + answers(6, 34, "44", 2) + answers(6, 34, "24", 1) +
                                   answers(6, 34, "34", 17));
    // Three swaps among thirteen misreadings: fewer than one in four.
    eleves.results(u"Fanny"_qs, registered(3));
    eleves.journal(u"Fanny"_qs, kJournalHead + answers(3, 12, "21", 3) + answers(3, 5, "9", 10));
    eleves.results(u"Gaspard"_qs, registered(3));
    // Twelve series at level 2 before the journal came: stuck, and not played this week.
    eleves.results(u"Hugo"_qs, recorded(2, QList<QByteArray>(12, "Niveau 2 : 5 points.")));
}
