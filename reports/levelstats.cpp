#include "levelstats.h"

#include "levels.h"

#include "median.h"

#include <algorithm>
#include <vector>

namespace {
// The number of series played at a level before the next series at a higher one.
void addPasses(const QList<int>& levels, PerLevel<std::vector<int>>& passes) {
    qsizetype start = 0;
    for (qsizetype i = 1; i <= levels.size(); ++i) {
        if (i < levels.size() && levels[i] == levels[start])
            continue;
        const int level = levels[start];
        if (i < levels.size() && levels[i] > level && level >= 1 && level <= kTopLevel)
            passes[level].push_back(static_cast<int>(i - start));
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
        addPasses(row.levels, passes);
    }
    for (int level = 1; level <= kTopLevel; ++level) {
        stats.passedBy[level] = static_cast<int>(passes[level].size());
        if (!passes[level].empty())
            stats.medianSeries[level] = medianOf(passes[level]);
    }
    return stats;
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
