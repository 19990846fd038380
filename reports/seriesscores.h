#pragma once

#include "resultsfile.h"

#include <QByteArrayView>
#include <QList>
#include <optional>

// One recorded series as its summary line "Niveau N : S points." gives it.
struct SeriesScore {
    int level = 0;
    int score = 0;
    bool operator==(const SeriesScore&) const = default;
};

// The series of a summary line; none for any other line.
std::optional<SeriesScore> parseSummaryLine(QByteArrayView line);

// The history of a results file: its summary lines in order, and how many other lines follow
// the heading (lines a teacher should hear about). A score that no series can hold (below 0 or
// above kMostPoints) is counted apart and left out of the series.
struct SeriesHistory {
    QList<SeriesScore> series;
    int malformed = 0;
    int impossible = 0;
};
SeriesHistory seriesHistory(const ResultsFile& results);
