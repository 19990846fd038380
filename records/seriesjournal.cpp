// SPDX-License-Identifier: GPL-3.0-or-later
#include "seriesjournal.h"

#include "seriesrecorder.h"

#include <algorithm>
#include <limits>
#include <utility>

// The stamp and level set here are copied into each line of the series. With an empty path the
// series stays closed, so questionShown() and answered() add nothing.
void SeriesJournal::startSeries(const QString& player, const QString& journal, int level) {
    endSeries(); // one left open keeps its lines
    if (journal.isEmpty())
        return;
    pupil = player;
    path = journal;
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
    // Cleared so that endSeries() does not write this question again as unanswered.
    questionOnShow = false;
    JournalEntry& entry = entries.emplace_back(question);
    entry.date = stampNow();
    entry.answer = typed.toUtf8();
    entry.right = right;
    // Shown at 1000 and validated at 3500 gives 2500; the clamp keeps the cast within an int.
    entry.timeMs = static_cast<int>(
        std::clamp<qint64>(monotonicMs() - shownAt, 0, std::numeric_limits<int>::max()));
}

void SeriesJournal::endSeries() {
    if (questionOnShow) {
        JournalEntry& entry = entries.emplace_back(question);
        entry.date = stampNow();
        questionOnShow = false;
    }
    seriesOpen = false;
    // The exchange empties the list, so a repeated call hands over nothing, which holdAnswers()
    // ignores.
    recorder.holdAnswers(pupil, path, std::exchange(entries, {}));
}

JournalStamp SeriesJournal::stampNow() const {
    // Read once, so date and time agree across midnight.
    const QDateTime now = localNow();
    const QTime time = now.time();
    return JournalStamp::fromDateTime(now.date(), time.hour(), time.minute(), time.second());
}
