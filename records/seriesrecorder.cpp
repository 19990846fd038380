// SPDX-License-Identifier: GPL-3.0-or-later
#include "seriesrecorder.h"

#include "errors.h"
#include "messages.h"
#include "resultsfile.h"
#include "sharework.h"

#include <QStringList>
#include <algorithm>
#include <memory>
#include <utility>

// What a save takes to the share's thread and brings back: copies, never the recorder's own,
// as the thread may still be waiting on the share when the window is gone.
struct SeriesRecorder::Job {
    explicit Job(const Series& series)
        : journalPath(series.journalPath), answers(series.answers), leftFrom(series.leftFrom),
          resultsPath(series.resultsPath), known(series.known), content(series.content),
          earlier(series.earlier) {}

    QString journalPath;
    QList<JournalEntry> answers;
    qint64 leftFrom = -1;
    QString resultsPath;
    QList<QByteArray> known;
    QByteArray content;
    EarlierSave earlier;
    QByteArray written; // what the results file holds after it
    std::exception_ptr answersFailure;
    std::exception_ptr lineFailure;

    // The journal first, as the series ended; either part fails without holding the other.
    void work() {
        if (!answers.isEmpty()) {
            try {
                appendJournal(journalPath, answers, &leftFrom);
            } catch (...) {
                answersFailure = std::current_exception();
            }
        }
        if (!content.isEmpty()) {
            try {
                written = saveMerged(resultsPath, known, content, earlier);
            } catch (...) {
                lineFailure = std::current_exception();
            }
        }
    }
};

SeriesRecorder::Series& SeriesRecorder::waitingFor(const QString& pupil) {
    const auto newest = std::ranges::find(series.rbegin(), series.rend(), pupil, &Series::pupil);
    if (newest != series.rend() && !newest->saving)
        return *newest;
    Series held;
    held.pupil = pupil;
    series.append(std::move(held));
    return series.last();
}

void SeriesRecorder::holdAnswers(const QString& pupil, const QString& path,
                                 const QList<JournalEntry>& answers) {
    if (answers.isEmpty())
        return;
    Series& waiting = waitingFor(pupil);
    waiting.journalPath = path;
    waiting.answers.append(answers);
    waiting.told = false;
}

void SeriesRecorder::holdLine(const QString& pupil, const QString& path,
                              const QList<QByteArray>& shown, int level, const QString& line) {
    const auto held = std::ranges::find_if(series.crbegin(), series.crend(), [&](const Series& s) {
        return s.pupil == pupil && !s.content.isEmpty();
    });
    const bool found = held != series.crend();
    // One on its way to the file stays as it left, and this one follows it.
    const bool follows = found && held->saving;
    const QList<QByteArray> lines = found ? splitLines(held->content) : shown;
    QList<QByteArray> known = !found ? shown : follows ? lines : held->known;
    EarlierSave earlier = found && !follows ? held->earlier : EarlierSave{};
    Series& waiting = waitingFor(pupil);
    waiting.resultsPath = path;
    waiting.content = recordedForm(level, lines.mid(kHeadingLine), line);
    waiting.known = std::move(known);
    waiting.earlier = std::move(earlier);
    waiting.ofThisSeries = true;
    waiting.told = false;
}

void SeriesRecorder::nextSeries() {
    for (Series& waiting : series)
        waiting.ofThisSeries = false;
}

void SeriesRecorder::save(bool quiet) {
    // One save at a time: the one under way takes the new series in turn, and tells what a
    // command asked to write.
    if (std::ranges::any_of(series, &Series::saving)) {
        quietRound = quietRound && quiet;
        return;
    }
    ++round;
    quietRound = quiet;
    lineFailed = false;
    saveNext();
}

void SeriesRecorder::saveNext() {
    // A pupil's series never overtakes her older one, which would write her lines out of order.
    QStringList behind;
    const auto next = std::ranges::find_if(series, [&](const Series& waiting) {
        const bool ready = waiting.round != round && !behind.contains(waiting.pupil);
        behind.append(waiting.pupil);
        return ready;
    });
    if (next == series.end()) {
        endRound();
        return;
    }
    next->saving = true;
    next->round = round;
    const auto job = std::make_shared<Job>(*next);
    const auto work = [job] { job->work(); };
    const auto done = [this, job](std::exception_ptr) { saved(*job); };
    if (!share.run(work, done))
        late();
}

void SeriesRecorder::saved(const Job& job) {
    const auto it = std::ranges::find_if(series, &Series::saving);
    Series& done = *it;
    done.saving = false;
    done.leftFrom = job.leftFrom;
    done.earlier = job.earlier;
    if (!job.answersFailure)
        done.answers.clear();
    const bool lineWritten = !job.content.isEmpty() && !job.lineFailure;
    if (lineWritten)
        done.content.clear();
    const QString pupil = done.pupil;
    const bool ofThisSeries = done.ofThisSeries;
    const std::exception_ptr failure = job.lineFailure ? job.lineFailure : job.answersFailure;
    if (failure && !quietRound && (job.lineFailure || !done.told)) {
        done.told = true;
        try {
            std::rethrow_exception(failure);
        } catch (const AppError& error) {
            tell(pupil, error.message(), bool(job.lineFailure));
        }
    }
    if (done.answers.isEmpty() && done.content.isEmpty())
        series.erase(it);
    if (lineWritten)
        recorded(pupil, job.written, ofThisSeries);
    saveNext();
}

void SeriesRecorder::tell(const QString& pupil, const QString& fault, bool line) {
    lineFailed = lineFailed || line;
    const Told failure{pupil, unrecordedText(pupil, fault), line};
    // One message a pupil: her line's fault before her journal's.
    const auto same = std::ranges::find(untold, pupil, &Told::pupil);
    if (same == untold.end())
        untold.append(failure);
    else if (line && !same->line)
        *same = failure;
}

void SeriesRecorder::endRound() {
    if (!std::exchange(lineFailed, false))
        return;
    QStringList texts;
    for (const Told& failure : std::exchange(untold, {}))
        texts.append(failure.text);
    throw AppError(texts.join(u'\n'));
}

void SeriesRecorder::reportWith(const std::function<void()>& handler) {
    // A handler run while another waits in a modal box (a clock's tick) leaves the waiting
    // one's failures for it to tell.
    QList<Told> outer = std::exchange(untold, {});
    const auto own = [&] {
        QStringList texts;
        for (const Told& failure : std::exchange(untold, std::move(outer)))
            texts.append(failure.text);
        return texts.join(u'\n');
    };
    try {
        handler();
    } catch (const AppError& error) {
        const QString failed = own();
        if (failed.isEmpty())
            throw;
        throw AppError(error.message() + u'\n' + failed);
    } catch (...) {
        own();
        throw;
    }
    if (const QString failed = own(); !failed.isEmpty())
        throw AppError(failed);
}

QByteArray SeriesRecorder::heldFile(const QString& pupil) const {
    const auto held = std::ranges::find_if(series.crbegin(), series.crend(), [&](const Series& s) {
        return s.pupil == pupil && !s.content.isEmpty();
    });
    return held != series.crend() ? held->content : QByteArray();
}

bool SeriesRecorder::holdsThisSeries() const {
    return std::ranges::any_of(series, [](const Series& waiting) {
        return waiting.ofThisSeries && !waiting.content.isEmpty();
    });
}

bool SeriesRecorder::holdsLines() const {
    return std::ranges::any_of(series,
                               [](const Series& waiting) { return !waiting.content.isEmpty(); });
}

qsizetype SeriesRecorder::waitingAnswers() const {
    qsizetype lines = 0;
    for (const Series& waiting : series)
        lines += waiting.answers.size();
    return lines;
}
