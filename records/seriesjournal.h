// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "journal.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <functional>

class SeriesRecorder;

// The journal lines of the series under way, kept in memory until the series ends or is
// interrupted, then handed to the recorder. Nothing touches the disk between two questions.
class SeriesJournal {
public:
    explicit SeriesJournal(SeriesRecorder& recorder) : recorder(recorder) {}
    SeriesJournal(const SeriesJournal&) = delete;
    SeriesJournal& operator=(const SeriesJournal&) = delete;

    // The clocks, which tests replace: local time for the stamps, and a monotonic clock in
    // milliseconds for the time a question took.
    std::function<QDateTime()> localNow = [] { return QDateTime::currentDateTime(); };
    std::function<qint64()> monotonicMs = [] {
        QElapsedTimer clock;
        clock.start();
        return clock.msecsSinceReference();
    };

    // "Commencer": the pupil's series at this level, whose lines go to the journal at path; an
    // empty path, for a series that keeps no journal.
    void startSeries(const QString& pupil, const QString& path, int level);
    // A question is on screen: its time runs from now.
    void questionShown(int number);
    // The question on show was validated; a second validation of it adds nothing.
    void answered(const QString& typed, bool right);
    // The series ends or is interrupted: the question still on show is written unanswered, and
    // the lines go to the recorder.
    void endSeries();

    // Lines of the series under way.
    qsizetype linesUnderWay() const { return entries.size(); }

private:
    JournalStamp stampNow() const;

    SeriesRecorder& recorder;
    QString pupil;
    QString path; // empty: the series under way is not journalled
    QList<JournalEntry> entries;
    bool seriesOpen = false;
    bool questionOnShow = false;
    JournalEntry question; // the one on show: its series, level and number
    qint64 shownAt = 0;
};
