// SPDX-License-Identifier: GPL-3.0-or-later
#include "periods.h"

#include "wording.h"

#include <algorithm>
#include <cmath>

namespace {
// Decides which days a period covers and computes a pupil's number of series, mean and level over
// it. The figures follow two rules: contains tests each series' own day, while seriesByEnd cuts
// the list at a position. A series without a day can therefore set the level of a bounded period
// although its count and mean leave it out. The cut relies on the list being in playing order,
// oldest first.
constexpr int kSchoolYearMonth = 9;

QString dayText(const QDate& day) {
    return day.toString(QStringLiteral("dd/MM/yyyy"));
}
} // namespace

bool Period::contains(const QDate& day) const {
    // Tested before the day's validity: a null day passes here and is refused by the line below.
    if (whole())
        return true;
    // Both ends belong to the period, and a null end sets no limit on its side.
    return day.isValid() && (from.isNull() || day >= from) && (to.isNull() || day <= to);
}

QString Period::text() const {
    if (whole())
        return QStringLiteral("depuis le début");
    if (to.isNull())
        return QStringLiteral("depuis le %1").arg(dayText(from));
    if (from.isNull())
        return QStringLiteral("jusqu'au %1").arg(dayText(to));
    return QStringLiteral("du %1 au %2").arg(dayText(from), dayText(to));
}

// Needs both ends set, as reversed() makes sure: a null date would leave a gap in the sentence.
QString reversedText(const Period& period) {
    return QStringLiteral("la période est à l'envers : le %1 est après le %2")
        .arg(dayText(period.from), dayText(period.to));
}

Period periodOf(PeriodChoice choice, const QDate& today) {
    switch (choice) {
    case PeriodChoice::All:
        break;
    case PeriodChoice::ThisWeek:
        // dayOfWeek runs from 1 on Monday to 7 on Sunday: a Wednesday (3) goes back two days, a
        // Sunday six, a Monday none.
        return {today.addDays(1 - today.dayOfWeek()), today};
    case PeriodChoice::ThisMonth:
        return {QDate(today.year(), today.month(), 1), today};
    case PeriodChoice::SinceSchoolStart: {
        // In October 2026 the year began on 01/09/2026; in March 2027, month 3 being below 9, it
        // is still that same day.
        const int year = today.month() >= kSchoolYearMonth ? today.year() : today.year() - 1;
        return {QDate(year, kSchoolYearMonth, 1), today};
    }
    }
    return {};
}

QList<JournalEntry> entriesIn(const QList<JournalEntry>& entries, const Period& period) {
    if (period.whole())
        return entries;
    QList<JournalEntry> kept;
    for (const JournalEntry& entry : entries) {
        if (period.contains(entry.series.date()))
            kept.append(entry);
    }
    return kept;
}

SeriesInPeriod seriesIn(const QList<PlayedSeries>& series, const Period& period) {
    SeriesInPeriod kept;
    for (const PlayedSeries& played : series) {
        // Counted before the period is tested, so the number is the same whatever the period.
        kept.undated += played.day.isNull() ? 1 : 0;
        if (period.contains(played.day))
            kept.series.append(played);
    }
    return kept;
}

qsizetype seriesByEnd(const QList<PlayedSeries>& series, const Period& period) {
    if (period.to.isNull())
        return series.size();
    // A series without a day never stops the search. With days 1 November, none, 20 November and
    // an end on 15 November, the third one stops it and the result is 2.
    const auto after = std::ranges::find_if(series, [&](const PlayedSeries& played) {
        return played.day.isValid() && played.day > period.to;
    });
    return after - series.begin();
}

int levelAtEnd(const QList<PlayedSeries>& series, int fileLevel, const Period& period) {
    const qsizetype played = seriesByEnd(series, period);
    // Tested first: an empty list would also satisfy the equality below and give the file's level
    // instead of 0. It also keeps played - 1 from going below zero.
    if (played == 0)
        return 0;
    return played == series.size() ? fileLevel : levelAfter(series[played - 1]);
}

PeriodFigures periodFigures(const QList<PlayedSeries>& series, int fileLevel,
                            const Period& period) {
    PeriodFigures figures;
    figures.level = levelAtEnd(series, fileLevel, period);
    qint64 sum = 0;
    for (const PlayedSeries& played : series) {
        if (!period.contains(played.day))
            continue;
        ++figures.series;
        sum += played.score;
    }
    // Without series the mean stays unset and nothing is divided by zero. Scores 12, 13 and 13
    // make 38, then 380 / 3 = 126.67, kept as 127 tenths.
    if (figures.series > 0)
        figures.meanTenths =
            static_cast<int>(std::lround(static_cast<double>(sum) * 10 / figures.series));
    return figures;
}

QString changeText(int before, int after) {
    const int change = after - before;
    // Only a gain needs its sign added, since number() writes the minus itself: 3 to 5 gives "+2",
    // 5 to 3 gives "-2".
    return change == 0 ? QStringLiteral("=")
                       : (change > 0 ? QStringLiteral("+") : QString()) + QString::number(change);
}

QString changeTenthsText(std::optional<int> before, std::optional<int> after) {
    // A mean missing on either side gives an empty text, not "=", which would claim two equal
    // means.
    if (!before || !after)
        return {};
    const int change = *after - *before;
    return change == 0 ? QStringLiteral("=")
                       : (change > 0 ? QStringLiteral("+") : QString()) + tenthsText(change);
}
