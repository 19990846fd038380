// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "journal.h"
#include "resultsmerge.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

class ShareWork;

// The series that ended and are not in their pupils' files yet: each with its journal lines and,
// once built, its results line, which belong to the pupil who played it and reach her files
// once, exactly as they were built. They are written together, oldest first, one series at a
// time, on the share's thread; a series on its way stays as it left, and what follows it for the
// same pupil waits in one series of its own.
class SeriesRecorder {
public:
    explicit SeriesRecorder(ShareWork& share) : share(share) {}
    SeriesRecorder(const SeriesRecorder&) = delete;
    SeriesRecorder& operator=(const SeriesRecorder&) = delete;

    // A series' line reached its pupil's file, which now holds `written`. `ofThisSeries`: the
    // line is the series under way's, not one of an earlier series.
    std::function<void(const QString& pupil, const QByteArray& written, bool ofThisSeries)>
        recorded = [](const QString&, const QByteArray&, bool) {};
    // A save went on without the share's answer.
    std::function<void()> late = [] {};

    // The journal lines of a series that ended, for the pupil's journal at `path`.
    void holdAnswers(const QString& pupil, const QString& path, const QList<JournalEntry>& answers);
    // The results line of the series under way, for the pupil's file at `path`: the file as the
    // window shows it (`shown`), at `level`, with the line after it. A line still waiting for
    // the same pupil goes in before it, so that neither overwrites the other.
    void holdLine(const QString& pupil, const QString& path, const QList<QByteArray>& shown,
                  int level, const QString& line);
    // Another series is prepared: the lines that wait are no longer the series under way's.
    void nextSeries();

    // Writes what waits, oldest first, one series at a time; a pupil's series waits for her
    // older one. A series whose line could not be written is told each time, one whose journal
    // alone could not be once: throws for a line, keeps the journal's for reportWith(). Quiet, a
    // retry fails in silence: the pupil was told when the series could not be recorded. On a
    // share that is late, the series are written once it answers.
    void save(bool quiet);

    // Runs a handler; a series whose journal alone could not be written while it ran is told with
    // the handler's own error, in one message, or alone after it, without making the handler
    // fail. One run inside it, while its modal box is open, tells only its own: the outer's waits.
    void reportWith(const std::function<void()>& handler);

    // The pupil's file with her newest line that is not written yet; empty when none waits.
    QByteArray heldFile(const QString& pupil) const;
    // The series under way's line waits for its file.
    bool holdsThisSeries() const;
    // A line waits for its file, on its way or not.
    bool holdsLines() const;
    // Journal lines that wait, on their way or not.
    qsizetype waitingAnswers() const;
    // Series that wait, on their way or not.
    qsizetype waitingSeries() const { return series.size(); }

private:
    struct Series {
        QString pupil;
        QString resultsPath;
        QByteArray content; // the pupil's whole file, the line last; empty once written
        // The file's lines as this program last read or wrote it, before the lines it adds: a
        // file that differs on the disk was written by another computer, whose series are kept.
        QList<QByteArray> known;
        // The last save of `content` reported failed, which may have reached the file all the same.
        EarlierSave earlier;
        QString journalPath;
        QList<JournalEntry> answers; // empty once written
        qint64 leftFrom = -1;        // where a failed append may have left part of the answers
        bool ofThisSeries = false;   // its line is the series under way's
        bool told = false;           // its failure was told, and nothing joined it since
        bool saving = false;         // on its way: it stays as it is until the share answers
        quint64 round = 0;           // the last save() that tried it
    };
    struct Job;
    // A failure to tell: the pupil's, and whether her line failed or only her journal.
    struct Told {
        QString pupil;
        QString text;
        bool line = false;
    };

    // The series of the pupil that new lines join: her newest, unless it is on its way.
    Series& waitingFor(const QString& pupil);
    // Starts the next series that this save() has not tried; ends the save when none is left.
    void saveNext();
    void saved(const Job& job);
    void tell(const QString& pupil, const QString& fault, bool line);
    // Throws what this save() must tell, once every series was tried.
    void endRound();

    ShareWork& share;
    QList<Series> series;
    quint64 round = 0;
    bool quietRound = false;
    bool lineFailed = false; // in this save()
    QList<Told> untold;      // failures not told yet
};
