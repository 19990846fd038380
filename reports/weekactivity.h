// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "playedseries.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

struct PupilRow;

// Where a pupil stands now, whatever period the table shows: this week's play, and whether the
// last series go better than those before.

// The last five series at the level last played, against the five before them there: a mean
// higher by 2 points or more goes up, lower by 2 or more goes down, anything between is flat.
inline constexpr int kTrendSeries = 5;
inline constexpr int kTrendPoints = 2;
enum class Trend { None, Up, Flat, Down };

struct RecentPlay {
    int weekSeries = 0;  // played since Monday
    int weekSeconds = 0; // their time, from each one's start to its last answer
    Trend trend = Trend::None;
    int trendLevel = 0;                   // the level the trend is judged at
    std::optional<int> lastMeanTenths;    // of the last five series at that level
    std::optional<int> earlierMeanTenths; // of the five before
    bool operator==(const RecentPlay&) const = default;
};

RecentPlay recentPlay(const QList<PlayedSeries>& series, const QDate& today);

// Every row's, from all its series: call before a row is kept to a period.
QList<PupilRow> withRecentPlay(QList<PupilRow> rows, const QDate& today);

// "↗", "→", "↘"; empty without a trend.
QString trendMark(Trend trend);
// The rule, and the row's figures: the tooltip of the mark.
QString trendTip(const RecentPlay& recent);
inline const QString kTrendRule =
    QStringLiteral("moyenne des %1 dernières séries au niveau joué en dernier, contre les %1 "
                   "d'avant : ↗ au moins %2 points de plus, ↘ au moins %2 points de moins, → "
                   "entre les deux ; pas de flèche avant %3 séries à ce niveau")
        .arg(kTrendSeries)
        .arg(kTrendPoints)
        .arg(2 * kTrendSeries);

// Whole minutes, rounded: "4".
QString minutesText(int seconds);
