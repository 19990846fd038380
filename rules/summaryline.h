// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>
#include <optional>

// One recorded series as its summary line "Niveau 3 : 25 points." gives it.
struct SeriesScore {
    int level = 0;
    int score = 0;
    bool operator==(const SeriesScore&) const = default;
};

// "Niveau 3 : 25 points."
QString summaryLine(int level, int score);

// The series of a summary line; none for any other line.
std::optional<SeriesScore> parseSummaryLine(QByteArrayView line);
