// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "journal.h"
#include "seriesscores.h"

#include <QDate>
#include <QHash>
#include <QList>

// A series as the journal holds it: when it started, the level played and its points.
struct JournalSeries {
    JournalStamp start;
    int level = 0;
    int score = 0;
    JournalStamp end; // its last line's: the series' end for one played out
    bool operator==(const JournalSeries&) const = default;
};

// Gathers the journal's series from its entries, in the order they started.
class JournalSeriesList {
public:
    void add(const JournalEntry& entry);
    const QList<JournalSeries>& series() const { return list; }

private:
    QList<JournalSeries> list;
    QHash<qint64, qsizetype> index; // a series' start, its place in the list
};
QList<JournalSeries> journalSeries(const QList<JournalEntry>& entries);

// A series the pupil played, from the results file and the journal together.
struct PlayedSeries {
    int level = 0; // the level played
    int score = 0;
    QDate day;            // null where the journal does not tell
    bool recorded = true; // has its line in the results file; a series without a right
                          // answer never has one
    bool lowered = false; // its line names the level below: "Niveau précédent" ended it
    int seconds = -1;     // from its start to its last answer, as the journal tells; -1 unknown
    bool operator==(const PlayedSeries&) const = default;
};

// How long a journal's series lasted, at most a series' length; -1 when its stamps disagree.
int seriesSeconds(const JournalSeries& series);

// The level a pupil stands at after the series: one below when it was lowered, one above when
// its points promote.
int levelAfter(const PlayedSeries& series);

// The results file's series and the journal's, aligned as a whole: a results line matches the
// journal's series at its level, or one level above ("Niveau précédent" names the lowered
// level), with the same points; one with other points (a journal line lost) when nothing better
// fits, keeping the results file's points. A series found in one of them only is kept, in its
// place, without a day when only the results file knows it.
QList<PlayedSeries> playedSeries(const QList<SeriesScore>& recorded,
                                 const QList<JournalSeries>& journal);
