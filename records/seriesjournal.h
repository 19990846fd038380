// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "journal.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <exception>
#include <functional>

class ShareWork;

// The journal lines of the series under way, kept in memory until the series ends or is
// interrupted, and those of earlier series whose append failed, each kept for its own pupil
// until an append succeeds. Nothing touches the disk between two questions.
class SeriesJournal {
public:
    // The clocks, which tests replace: local time for the stamps, and a monotonic clock in
    // milliseconds for the time a question took.
    std::function<QDateTime()> localNow = [] { return QDateTime::currentDateTime(); };
    std::function<qint64()> monotonicMs = [] {
        QElapsedTimer clock;
        clock.start();
        return clock.msecsSinceReference();
    };

    // "Commencer": a series at this level, whose lines go to the journal at path; an empty
    // path, for a series that keeps no journal.
    void startSeries(const QString& path, int level);
    // A question is on screen: its time runs from now.
    void questionShown(int number);
    // The question on show was validated; a second validation of it adds nothing.
    void answered(const QString& typed, bool right);
    // The series ends or is interrupted: the question still on show is written unanswered, and
    // every pupil's waiting lines are appended. A failure is kept for reportWith().
    void endSeries();

    // Runs a handler; an append that failed while it ran is reported with the handler's own
    // error, in one message, or alone after it. It does not make the handler fail. One run
    // inside it, while its modal box is open, reports only its own: the outer's waits.
    void reportWith(const std::function<void()>& handler);

    // Appends every pupil's waiting lines; the series under way stays open. A failure is kept
    // for reportWith().
    void appendWaiting();

    // Lines waiting for an append, for every pupil, those under way included.
    qsizetype waitingLines() const;

    // Where the appends run: here and now without one; the window gives its share's.
    ShareWork* share = nullptr;

private:
    struct Waiting {
        QString path; // empty: the series under way is not journalled
        QList<JournalEntry> entries;
        bool reported = false;  // its append failed and the pupil was told
        qint64 leftFrom = -1;   // where a failed append may have left part of these lines
        bool appending = false; // its first lines are on their way to the file
    };
    // An append on its way: the lines it writes, copied, as the share's thread sees them.
    struct Append {
        QString path;
        QList<JournalEntry> entries;
        qint64 leftFrom = -1;
    };

    JournalStamp stampNow() const;
    // Adds the series under way, with the question on show unanswered, to the waiting lines.
    void closeSeries();
    // Appends the lines waiting for one journal, unless some are on their way already.
    void append(const QString& path);
    // The append's end: its lines leave the waiting ones, or its failure is kept.
    void appended(const Append& job, std::exception_ptr failure);

    Waiting current; // the series under way
    QList<Waiting> waiting;
    bool seriesOpen = false;
    bool questionOnShow = false;
    JournalEntry question; // the one on show: its series, level and number
    qint64 shownAt = 0;
    QString failure; // the message of an append that failed while the current handler ran
};
