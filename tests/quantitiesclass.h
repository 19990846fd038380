// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A small class whose quantities' figures are worked out by hand: three pupils at level 5 who
// answer every question, one series in October and one in November each (Chloé: November
// only), and a pupil without a journal. 47 is read as 74, 46 as 47.

#include "classfolder.h"

// Writes results and a journal for three pupils, and results alone for Denis, through the given
// ElevesFolder. Rows of one series share the start time passed as second argument, and each
// journal runs in order of answer time. Over the class 47 is asked 8 times and answered "74" 4
// times, and 46 is asked 5 times and answered "47" twice, so changing a row changes these totals.
inline void writeQuantitiesClass(ElevesFolder& eleves) {
    const char* annaOctober = "2026-10-05 09:00:00";
    const char* annaNovember = "2026-11-09 09:00:00";
    // The two level 5 lines agree with the journal below: 3 right answers out of 5 in October, 1
    // out of 1 in November.
    eleves.results(u"Anna"_qs, recorded(5, {"Niveau 4 : 22 points.", "Niveau 5 : 3 points.",
                                            "Niveau 5 : 1 points."}));
    eleves.journal(u"Anna"_qs,
                   kJournalHead +
                       journalText("2026-10-05 09:00:02", annaOctober, 5, 47, "74", 1100) +
                       journalText("2026-10-05 09:00:04", annaOctober, 5, 47, "47", 1000) +
                       journalText("2026-10-05 09:00:06", annaOctober, 5, 46, "47", 900) +
                       journalText("2026-10-05 09:00:08", annaOctober, 5, 12, "12", 800) +
                       journalText("2026-10-05 09:00:10", annaOctober, 5, 47, "47", 1200) +
                       journalText("2026-11-09 09:00:02", annaNovember, 5, 46, "46", 900));
    // Bruno answers 74 for 47 in both series, and one right answer in each gives his two lines of
    // 1 point.
    const char* brunoOctober = "2026-10-06 09:00:00";
    const char* brunoNovember = "2026-11-10 09:00:00";
    eleves.results(u"Bruno"_qs, recorded(5, {"Niveau 5 : 1 points.", "Niveau 5 : 1 points."}));
    eleves.journal(u"Bruno"_qs,
                   kJournalHead +
                       journalText("2026-10-06 09:00:02", brunoOctober, 5, 47, "74", 2000) +
                       journalText("2026-10-06 09:00:04", brunoOctober, 5, 47, "74", 2000) +
                       journalText("2026-10-06 09:00:06", brunoOctober, 5, 47, "47", 2000) +
                       journalText("2026-10-06 09:00:08", brunoOctober, 5, 46, "47", 1500) +
                       journalText("2026-11-10 09:00:02", brunoNovember, 5, 47, "74", 2000) +
                       journalText("2026-11-10 09:00:04", brunoNovember, 5, 46, "46", 1500));
    const char* chloeNovember = "2026-11-12 09:00:00";
    // The é is spelled as its two UTF-8 bytes, so the name does not depend on the encoding of the
    // source.
    eleves.results(QString::fromUtf8("Chlo\xc3\xa9"), recorded(5, {"Niveau 5 : 3 points."}));
    eleves.journal(QString::fromUtf8("Chlo\xc3\xa9"),
                   kJournalHead +
                       journalText("2026-11-12 09:00:02", chloeNovember, 5, 47, "47", 1400) +
                       journalText("2026-11-12 09:00:04", chloeNovember, 5, 46, "46", 1000) +
                       journalText("2026-11-12 09:00:06", chloeNovember, 5, 12, "12", 600));
    eleves.results(u"Denis"_qs, recorded(5, {}));
}
