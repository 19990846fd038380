// SPDX-License-Identifier: GPL-3.0-or-later
#include "levelstats.h"

#include "levels.h"

#include "median.h"
#include "wording.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {
// The series of a run at one level up to its first that promotes; none when none does.
std::optional<int> seriesToPromotion(const PupilRow& row, qsizetype start, qsizetype end) {
    for (qsizetype i = start; i < end; ++i) {
        if (promotes(row.scores[i]))
            return static_cast<int>(i - start + 1);
    }
    return std::nullopt;
}

// The number of series played at a level before the next series at a higher one, or up to
// its first series whose points promote: past level 12 the pupil plays on at 12, and those
// series are no tries at it.
void addPasses(const PupilRow& row, PerLevel<std::vector<int>>& passes) {
    const QList<int>& levels = row.levels;
    qsizetype start = 0;
    for (qsizetype i = 1; i <= levels.size(); ++i) {
        if (i < levels.size() && levels[i] == levels[start])
            continue;
        const int level = levels[start];
        const std::optional<int> count = i < levels.size() && levels[i] > level
                                             ? std::optional(static_cast<int>(i - start))
                                             : seriesToPromotion(row, start, i);
        if (count && level >= 1 && level <= kTopLevel)
            passes[level].push_back(*count);
        start = i;
    }
}

} // namespace

LevelStats levelStats(const QList<PupilRow>& rows) {
    LevelStats stats;
    PerLevel<std::vector<int>> passes;
    for (const PupilRow& row : rows) {
        if (row.readable && row.level >= 1 && row.level <= kTopLevel)
            ++stats.pupils[row.level];
        if (row.readable && passedTopLevel(row.level))
            ++stats.pastTop;
        addPasses(row, passes);
    }
    for (int level = 1; level <= kTopLevel; ++level) {
        stats.passedBy[level] = static_cast<int>(passes[level].size());
        if (!passes[level].empty())
            stats.medianSeriesTenths[level] = medianTenthsOf(passes[level]);
    }
    return stats;
}

QString medianSeriesText(int tenths) {
    const QString number = tenths % 10 == 0 ? QString::number(tenths / 10) : tenthsText(tenths);
    return number + (tenths < 20 ? QStringLiteral(" série") : QStringLiteral(" séries"));
}

int blockedSeries(const PupilRow& row) {
    if (!row.readable || row.level < 1 || row.level >= kTopLevel)
        return 0;
    const auto last = std::find_if(row.levels.rbegin(), row.levels.rend(),
                                   [&](int level) { return level != row.level; });
    const int count = static_cast<int>(last - row.levels.rbegin());
    return count >= kBlockedSeries ? count : 0;
}

QString blockedText(const PupilRow& row) {
    const int count = blockedSeries(row);
    return count == 0
               ? QString()
               : QStringLiteral("bloqué au niveau %1 depuis %2 séries").arg(row.level).arg(count);
}
