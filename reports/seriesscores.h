// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "resultsfile.h"
#include "summaryline.h"

#include <QList>

// The history of a results file: its summary lines in order, and how many other lines follow
// the heading (lines a teacher should hear about). A score that no series can hold (below 0 or
// above kMostPoints) is counted apart and left out of the series.
struct SeriesHistory {
    QList<SeriesScore> series;
    int malformed = 0;
    int impossible = 0;
};
SeriesHistory seriesHistory(const ResultsFile& results);
