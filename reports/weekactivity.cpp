// SPDX-License-Identifier: GPL-3.0-or-later
#include "weekactivity.h"

#include "classtable.h"
#include "periods.h"
#include "wording.h"

#include <numeric>

namespace {
constexpr int kSecondsPerMinute = 60;

// The mean in tenths, rounded to the nearest with halves going up: twice the sum in tenths, plus
// the count, over twice the count. Three scores adding up to 50 give (1000 + 3) / 6 = 167, that is
// 16.7. An empty list would divide by zero; judgeTrend passes kTrendSeries scores.
int meanTenths(const QList<int>& scores) {
    const int sum = std::accumulate(scores.begin(), scores.end(), 0);
    return (sum * 10 * 2 + static_cast<int>(scores.size())) / (2 * static_cast<int>(scores.size()));
}

// Needs series in the order played, the oldest first: the last one sets the level, and the walk
// back from it finds the newest scores.
void judgeTrend(RecentPlay& recent, const QList<PlayedSeries>& series) {
    if (series.isEmpty())
        return;
    recent.trendLevel = series.last().level;
    QList<int> scores; // at that level, the newest first
    // Series at other levels are skipped without ending the walk, so scores from before a change
    // of level still count.
    for (auto it = series.crbegin(); it != series.crend() && scores.size() < 2 * kTrendSeries;
         ++it) {
        if (it->level == recent.trendLevel)
            scores.append(it->score);
    }
    // With fewer than ten scores the trend stays None and both means stay empty, though trendLevel
    // is already set.
    if (scores.size() < 2 * kTrendSeries)
        return;
    const QList<int> last = scores.first(kTrendSeries);
    const QList<int> before = scores.sliced(kTrendSeries);
    const int lastSum = std::accumulate(last.begin(), last.end(), 0);
    const int beforeSum = std::accumulate(before.begin(), before.end(), 0);
    // On the sums: kTrendPoints on the mean is that many times kTrendSeries on them.
    const int change = lastSum - beforeSum;
    // With sums of 110 and 100 the change is 10 = 2 * 5, so Up; with 109 it is 9, so Flat.
    recent.trend = change >= kTrendPoints * kTrendSeries    ? Trend::Up
                   : change <= -kTrendPoints * kTrendSeries ? Trend::Down
                                                            : Trend::Flat;
    // Both means are set whenever the trend is not None, which trendTip relies on.
    recent.lastMeanTenths = meanTenths(last);
    recent.earlierMeanTenths = meanTenths(before);
}
} // namespace

RecentPlay recentPlay(const QList<PlayedSeries>& series, const QDate& today) {
    RecentPlay recent;
    const Period week = periodOf(PeriodChoice::ThisWeek, today);
    for (const PlayedSeries& played : series) {
        if (!week.contains(played.day))
            continue;
        ++recent.weekSeries;
        // A negative duration adds no time, but its series is still counted.
        recent.weekSeconds += std::max(played.seconds, 0);
    }
    // The trend takes the whole list, not the week's part: ten series at one level may go back
    // further than Monday.
    judgeTrend(recent, series);
    return recent;
}

QList<PupilRow> withRecentPlay(QList<PupilRow> rows, const QDate& today) {
    for (PupilRow& row : rows)
        row.recent = recentPlay(row.played, today);
    return rows;
}

QString trendMark(Trend trend) {
    switch (trend) {
    case Trend::Up:
        return QStringLiteral("↗");
    case Trend::Flat:
        return QStringLiteral("→");
    case Trend::Down:
        return QStringLiteral("↘");
    case Trend::None:
        break;
    }
    return {};
}

QString trendTip(const RecentPlay& recent) {
    const QString rule = QStringLiteral("Tendance : ") + kTrendRule + u'.';
    // Without a trend the two means are empty and must not be dereferenced below.
    if (recent.trend == Trend::None)
        return rule;
    // In one pass: nothing of one figure is read as a place of the next.
    return QStringLiteral("%1 au niveau %2 : moyenne %3 sur les %4 dernières séries, contre %5.\n")
               .arg(trendMark(recent.trend), levelText(recent.trendLevel),
                    tenthsText(*recent.lastMeanTenths), QString::number(kTrendSeries),
                    tenthsText(*recent.earlierMeanTenths)) +
           rule;
}

QString minutesText(int seconds) {
    // Half a minute is added before the division: 89 s gives 119 / 60 = 1, 90 s gives 120 / 60 =
    // 2.
    return QString::number((seconds + kSecondsPerMinute / 2) / kSecondsPerMinute);
}
