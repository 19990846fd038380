// SPDX-License-Identifier: GPL-3.0-or-later
#include "playedseries.h"

#include "levels.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace {
// How well a results line fits a journal series; 0 when it does not. A pair of exact fits
// outweighs any other choice.
constexpr int kExact = 4;
constexpr int kLowered = 3;
constexpr int kOtherScore = 1;
// Beyond this many cells (a byte each) the middle part is aligned from the newest back alone.
constexpr qint64 kMaxCells = qint64{1} << 24;

int fit(const SeriesScore& line, const JournalSeries& played) {
    if (line.level != played.level && line.level + 1 != played.level)
        return 0;
    if (line.score == played.score)
        return line.level == played.level ? kExact : kLowered;
    // A journal line lost or a results line altered: still the same series, when nothing
    // better fits. A series without points is never recorded, so never one of them.
    return played.score > 0 ? kOtherScore : 0;
}

enum Step : std::uint8_t { Pair, LineOnly, JournalOnly };

PlayedSeries fromLine(const SeriesScore& line) {
    return {line.level, line.score, {}, true};
}

PlayedSeries fromJournal(const JournalSeries& played, bool recorded, int score) {
    PlayedSeries series{played.level, score, played.start.date(), recorded};
    series.seconds = seriesSeconds(played);
    return series;
}

PlayedSeries paired(const SeriesScore& line, const JournalSeries& played) {
    PlayedSeries series = fromJournal(played, true, line.score);
    series.lowered = line.level + 1 == played.level;
    return series;
}

// The best alignment of lines [0, n) and journal [0, m), as steps from the first.
std::vector<Step> align(const QList<SeriesScore>& lines, qsizetype lineStart, qsizetype n,
                        const QList<JournalSeries>& journal, qsizetype journalStart, qsizetype m) {
    std::vector<Step> steps;
    if (qint64{n + 1} * (m + 1) > kMaxCells) {
        // Too large to weigh every choice: the newest first, a line that does not fit costs
        // its own day.
        qsizetype i = n, j = m;
        while (i > 0 || j > 0) {
            if (i > 0 && j > 0 &&
                fit(lines[lineStart + i - 1], journal[journalStart + j - 1]) > 0) {
                steps.push_back(Pair), --i, --j;
            } else if (j > 0 && (i == 0 || journal[journalStart + j - 1].score == 0)) {
                steps.push_back(JournalOnly), --j;
            } else {
                steps.push_back(LineOnly), --i;
            }
        }
        std::ranges::reverse(steps);
        return steps;
    }
    // Two rows of weights, and every choice for the way back.
    const qsizetype width = m + 1;
    std::vector<int> previous(static_cast<size_t>(width), 0), current(previous.size(), 0);
    std::vector<Step> choice(static_cast<size_t>((n + 1) * width), Pair);
    for (qsizetype i = 0; i <= n; ++i) {
        for (qsizetype j = 0; j <= m; ++j) {
            if (i == 0 && j == 0)
                continue;
            const qsizetype at = i * width + j;
            int value = -1;
            if (i > 0 && j > 0) {
                if (const int f = fit(lines[lineStart + i - 1], journal[journalStart + j - 1]))
                    value = previous[j - 1] + f;
            }
            if (j > 0 && current[j - 1] > value)
                value = current[j - 1], choice[at] = JournalOnly;
            if (i > 0 && previous[j] > value)
                value = previous[j], choice[at] = LineOnly;
            current[j] = value;
        }
        std::swap(previous, current);
    }
    for (qsizetype i = n, j = m; i > 0 || j > 0;) {
        const Step step = choice[i * width + j];
        steps.push_back(step);
        i -= step == JournalOnly ? 0 : 1;
        j -= step == LineOnly ? 0 : 1;
    }
    std::ranges::reverse(steps);
    return steps;
}
} // namespace

void JournalSeriesList::add(const JournalEntry& entry) {
    // The lines of a series follow each other: the last series is nearly always the one.
    qsizetype at = list.size() - 1;
    if (list.isEmpty() || list.last().start != entry.series) {
        const auto found = index.constFind(entry.series.seconds);
        if (found != index.constEnd()) {
            at = *found;
        } else {
            at = list.size();
            index.insert(entry.series.seconds, at);
            list.append({entry.series, entry.level, 0, entry.date});
        }
    }
    JournalSeries& series = list[at];
    series.score += entry.right ? 1 : 0;
    series.end = std::max(series.end, entry.date);
}

int seriesSeconds(const JournalSeries& series) {
    if (series.end < series.start)
        return -1;
    const std::optional<LevelRow> row = levelRow(series.level);
    const qint64 longest = (row ? row->periodMs * kSeriesTicks : kLongestSeriesMs) / 1000;
    return static_cast<int>(std::min(series.end.seconds - series.start.seconds, longest));
}

QList<JournalSeries> journalSeries(const QList<JournalEntry>& entries) {
    JournalSeriesList list;
    for (const JournalEntry& entry : entries)
        list.add(entry);
    return list.series();
}

QList<PlayedSeries> playedSeries(const QList<SeriesScore>& recorded,
                                 const QList<JournalSeries>& journal) {
    // The long runs that fit exactly at both ends are set aside before weighing the rest.
    const auto exact = [&](qsizetype i, qsizetype j) {
        return fit(recorded[i], journal[j]) == kExact;
    };
    qsizetype head = 0;
    while (head < recorded.size() && head < journal.size() && exact(head, head))
        ++head;
    qsizetype tail = 0;
    while (tail < recorded.size() - head && tail < journal.size() - head &&
           exact(recorded.size() - 1 - tail, journal.size() - 1 - tail))
        ++tail;

    QList<PlayedSeries> played;
    played.reserve(std::max(recorded.size(), journal.size()));
    for (qsizetype k = 0; k < head; ++k)
        played.append(paired(recorded[k], journal[k]));
    qsizetype i = head, j = head;
    for (const Step step : align(recorded, head, recorded.size() - head - tail, journal, head,
                                 journal.size() - head - tail)) {
        if (step == Pair) {
            played.append(paired(recorded[i++], journal[j++]));
        } else if (step == LineOnly) {
            played.append(fromLine(recorded[i++]));
        } else {
            played.append(fromJournal(journal[j], false, journal[j].score));
            ++j;
        }
    }
    for (; i < recorded.size(); ++i, ++j)
        played.append(paired(recorded[i], journal[j]));
    return played;
}

int levelAfter(const PlayedSeries& series) {
    if (series.lowered)
        return series.level - 1;
    return promotes(series.score) ? series.level + 1 : series.level;
}
