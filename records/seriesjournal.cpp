// SPDX-License-Identifier: GPL-3.0-or-later
#include "seriesjournal.h"

#include "errors.h"
#include "sharework.h"

#include <QStringList>
#include <algorithm>
#include <limits>
#include <memory>
#include <utility>

void SeriesJournal::startSeries(const QString& path, int level) {
    closeSeries(); // one left open keeps its lines
    if (path.isEmpty())
        return;
    current.path = path;
    question = {};
    question.series = stampNow();
    question.level = level;
    seriesOpen = true;
}

void SeriesJournal::questionShown(int number) {
    if (!seriesOpen)
        return;
    question.number = number;
    shownAt = monotonicMs();
    questionOnShow = true;
}

void SeriesJournal::answered(const QString& typed, bool right) {
    if (!questionOnShow)
        return;
    questionOnShow = false;
    JournalEntry& entry = current.entries.emplace_back(question);
    entry.date = stampNow();
    entry.answer = typed.toUtf8();
    entry.right = right;
    entry.timeMs = static_cast<int>(
        std::clamp<qint64>(monotonicMs() - shownAt, 0, std::numeric_limits<int>::max()));
}

void SeriesJournal::endSeries() {
    closeSeries();
    appendWaiting();
}

void SeriesJournal::closeSeries() {
    if (questionOnShow) {
        JournalEntry& entry = current.entries.emplace_back(question);
        entry.date = stampNow();
        questionOnShow = false;
    }
    seriesOpen = false;
    if (!current.entries.isEmpty()) {
        // With the lines still waiting for the same pupil, after them.
        const auto same = std::ranges::find(waiting, current.path, &Waiting::path);
        if (same == waiting.end()) {
            waiting.append(std::move(current));
        } else {
            same->entries.append(current.entries);
            same->reported = false;
        }
    }
    current = {};
}

void SeriesJournal::appendWaiting() {
    // By path: an append that ends at once changes the list.
    QStringList paths;
    for (const Waiting& group : waiting)
        paths.append(group.path);
    for (const QString& path : paths)
        append(path);
}

void SeriesJournal::append(const QString& path) {
    const auto group = std::ranges::find(waiting, path, &Waiting::path);
    if (group == waiting.end() || group->appending)
        return;
    group->appending = true;
    const auto job = std::make_shared<Append>(Append{path, group->entries, group->leftFrom});
    const auto work = [job] { appendJournal(job->path, job->entries, &job->leftFrom); };
    const auto done = [this, job](std::exception_ptr failure) { appended(*job, failure); };
    if (share != nullptr) {
        share->run(work, done);
        return;
    }
    std::exception_ptr failure;
    try {
        work();
    } catch (...) {
        failure = std::current_exception();
    }
    done(failure);
}

void SeriesJournal::appended(const Append& job, std::exception_ptr failure) {
    const auto group = std::ranges::find(waiting, job.path, &Waiting::path);
    group->appending = false;
    group->leftFrom = job.leftFrom;
    if (!failure) {
        group->entries.remove(0, job.entries.size());
        if (group->entries.isEmpty())
            waiting.erase(group);
        else // lines of a series that ended while these were on their way
            append(job.path);
        return;
    }
    try {
        std::rethrow_exception(failure);
    } catch (const AppError& error) {
        if (!std::exchange(group->reported, true)) {
            if (!this->failure.isEmpty())
                this->failure += u'\n';
            this->failure += QStringLiteral("The journal \"%1\" was not written: %2")
                                 .arg(job.path, error.message());
        }
    }
}

void SeriesJournal::reportWith(const std::function<void()>& handler) {
    // A handler run while another waits in a modal box (a clock's tick) leaves the waiting
    // one's failure for it to report.
    QString outer = std::exchange(failure, {});
    const auto own = [&] { return std::exchange(failure, std::move(outer)); };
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

qsizetype SeriesJournal::waitingLines() const {
    qsizetype lines = current.entries.size();
    for (const Waiting& group : waiting)
        lines += group.entries.size();
    return lines;
}

JournalStamp SeriesJournal::stampNow() const {
    const QDateTime now = localNow();
    const QTime time = now.time();
    return JournalStamp::fromDateTime(now.date(), time.hour(), time.minute(), time.second());
}
