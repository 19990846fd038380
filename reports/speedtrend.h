// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <span>

struct GridAnswer;

// How fast a pupil, or the class, recognises the quantities: the median time of right answers
// per range of quantities and per month.

// The ranges followed: 1-9, 10-49, 50-99.
struct SpeedRange {
    int from;
    int to;
};
inline constexpr int kSpeedRanges = 3;
inline constexpr std::array<SpeedRange, kSpeedRanges> kSpeedRangeBounds{
    {{1, 9}, {10, 49}, {50, 99}}};
// A longer time is a pupil who looked away, not one who counted.
inline constexpr int kSlowestCountedMs = 20000;
// A month's median over fewer right answers tells little: no figure.
inline constexpr int kSpeedLeastAnswers = 5;

// The range a quantity falls in, or -1.
inline constexpr int speedRangeOf(int quantity) {
    for (int range = 0; range < kSpeedRanges; ++range) {
        if (quantity >= kSpeedRangeBounds[range].from && quantity <= kSpeedRangeBounds[range].to)
            return range;
    }
    return -1;
}

// The one rule: a right answer counts, unless it took more than 20 s or opened its series
// (the pupil was not yet settled).
bool countsForSpeed(const GridAnswer& answer);

struct SpeedMonth {
    int year = 0;
    int month = 0;                                      // 1 to 12
    std::array<int, kSpeedRanges> medianMs{-1, -1, -1}; // -1: no figure
    // A pupil's: the right answers counted; the class's: the pupils with a figure.
    std::array<int, kSpeedRanges> count{};
    bool operator==(const SpeedMonth&) const = default;
};

// The months from the first with a figure to the last, every month between included.
struct SpeedTrend {
    QList<SpeedMonth> months;
    bool isEmpty() const { return months.isEmpty(); }
    bool operator==(const SpeedTrend&) const = default;
};

// A pupil's answers, of the series' months.
SpeedTrend speedTrend(std::span<const GridAnswer> answers);

// The class's: for each month and range, the median of the pupils' figures.
SpeedTrend classSpeedTrend(const QList<const SpeedTrend*>& pupils);

// "reconnaît les quantités de 1 à 9 en 1,2 s, contre 2,5 s en septembre": the last month with a
// figure against the first; the last is named when it is not the trend's last month. Empty
// without a figure for the range.
QString speedSentence(const SpeedTrend& trend, int range);
// One sentence per range that has a figure.
QStringList speedSentences(const SpeedTrend& trend);

// "1 à 9"
QString speedRangeText(int range);
// "sept.", with its year when the trend spans more than a year: the chart's marks.
QString speedMonthMark(const SpeedTrend& trend, const SpeedMonth& month);
// How the speed is measured, for a legend.
QString speedRuleText();
