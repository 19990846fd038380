// SPDX-License-Identifier: GPL-3.0-or-later
#include "seriesscores.h"

#include "levels.h"

// Each line from kFirstSeriesLine on ends as a kept series, a malformed line or an impossible
// score; scores of exactly 0 and kMostPoints are kept.
SeriesHistory seriesHistory(const ResultsFile& results) {
    SeriesHistory history;
    for (qsizetype i = kFirstSeriesLine; i < results.lines.size(); ++i) {
        const std::optional<SeriesScore> series = parseSummaryLine(results.lines[i]);
        if (!series)
            ++history.malformed;
        else if (series->score < 0 || series->score > kMostPoints)
            ++history.impossible;
        else
            history.series.append(*series);
    }
    return history;
}
