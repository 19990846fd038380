// SPDX-License-Identifier: GPL-3.0-or-later
#include "speedtrend.h"

#include "median.h"
#include "pupilpage.h"
#include "wording.h"

#include <QDate>
#include <QLocale>
#include <map>
#include <vector>

namespace {
// Turns right answers into median times per month and range of quantities, and words them in
// French. Both a pupil's trend and the class's gather times or medians under a month key, reduce
// them to one figure per range, and pass through trendOf, which trims the ends and fills the gaps.
// The class's trend is built from the pupils' finished trends, not from their answers.
constexpr int kMonthsInYear = 12;

// Months counted from year 0, so that consecutive months are consecutive numbers.
int monthKey(int year, int month) {
    // December 2024 gives 24299 and January 2025 gives 24300; monthOf undoes this, so the two must
    // change together.
    return year * kMonthsInYear + month - 1;
}

SpeedMonth monthOf(int key) {
    SpeedMonth month;
    month.year = key / kMonthsInYear;
    month.month = key % kMonthsInYear + 1;
    return month;
}

// Every month from the first key to the last, from the figures of the keys that have some.
SpeedTrend trendOf(const std::map<int, SpeedMonth>& found) {
    SpeedTrend trend;
    int first = -1, last = -1;
    for (const auto& [key, month] : found) {
        // Only a median marks an end of the trend: a month with a few answers but no figure is
        // dropped at either end, yet kept with its counts in between.
        for (const int median : month.medianMs) {
            if (median >= 0) {
                first = first < 0 ? key : first;
                last = key;
            }
        }
    }
    // When no month has a figure, first stays -1 and the trend is empty.
    for (int key = first; first >= 0 && key <= last; ++key) {
        const auto at = found.find(key);
        trend.months.append(at == found.end() ? monthOf(key) : at->second);
    }
    return trend;
}

QString secondsText(int ms) {
    // Rounded to the nearest tenth: 2449 ms gives 24 tenths, 2450 ms gives 25.
    return tenthsText((ms + 50) / 100) + QStringLiteral(" s");
}

QString monthName(const SpeedTrend& trend, const SpeedMonth& month) {
    const QString name = QLocale(QLocale::French).monthName(month.month);
    // Up to twelve consecutive months, no name comes twice; from the thirteenth on, the year is
    // needed to tell them apart.
    return trend.months.size() > kMonthsInYear ? name + u' ' + QString::number(month.year) : name;
}
} // namespace

bool countsForSpeed(const GridAnswer& answer) {
    return answer.right && !answer.opensSeries && answer.timeMs >= 0 &&
           answer.timeMs <= kSlowestCountedMs;
}

SpeedTrend speedTrend(std::span<const GridAnswer> answers) {
    // Kept by each thread, their room too: a class's pupils are counted one after the other.
    static thread_local std::map<int, std::array<std::vector<int>, kSpeedRanges>> times;
    // Emptied, not erased: the vectors keep their capacity, and the months of earlier calls stay
    // as keys with empty ranges.
    for (auto& [key, ranges] : times) {
        for (std::vector<int>& range : ranges)
            range.clear();
    }
    // A series' answers share their day: its month is worked out once.
    qint32 day = -1;
    // Stays valid while months are added, as inserting into a std::map moves no element.
    std::array<std::vector<int>, kSpeedRanges>* month = nullptr;
    for (const GridAnswer& answer : answers) {
        const int range = speedRangeOf(answer.number);
        if (range < 0 || !countsForSpeed(answer))
            continue;
        // The null test makes the first counted answer look its month up, whatever its day.
        if (answer.day != day || !month) {
            day = answer.day;
            const QDate date = QDate::fromJulianDay(day);
            month = &times[monthKey(date.year(), date.month())];
        }
        (*month)[range].push_back(answer.timeMs);
    }
    std::map<int, SpeedMonth> found;
    for (auto& [key, ranges] : times) {
        SpeedMonth figures = monthOf(key);
        bool any = false;
        for (int range = 0; range < kSpeedRanges; ++range) {
            figures.count[range] = static_cast<int>(ranges[range].size());
            any = any || !ranges[range].empty();
            // Four right answers leave a count of 4 and a median of -1.
            if (ranges[range].size() >= kSpeedLeastAnswers)
                figures.medianMs[range] = medianOf(ranges[range]);
        }
        // Leaves out the months that only an earlier call on this thread had filled.
        if (any)
            found.emplace(key, figures);
    }
    return trendOf(found);
}

SpeedTrend classSpeedTrend(const QList<const SpeedTrend*>& pupils) {
    std::map<int, std::array<std::vector<int>, kSpeedRanges>> medians;
    for (const SpeedTrend* pupil : pupils) {
        for (const SpeedMonth& month : pupil->months) {
            for (int range = 0; range < kSpeedRanges; ++range) {
                // Each pupil weighs one figure a month, however many answers lie behind it.
                if (month.medianMs[range] >= 0)
                    medians[monthKey(month.year, month.month)][range].push_back(
                        month.medianMs[range]);
            }
        }
    }
    std::map<int, SpeedMonth> found;
    for (auto& [key, ranges] : medians) {
        SpeedMonth figures = monthOf(key);
        for (int range = 0; range < kSpeedRanges; ++range) {
            figures.count[range] = static_cast<int>(ranges[range].size());
            // One pupil's figure is enough here: the least number of answers was already required
            // of each pupil.
            if (!ranges[range].empty())
                figures.medianMs[range] = medianOf(ranges[range]);
        }
        found.emplace(key, figures);
    }
    return trendOf(found);
}

QString speedRangeText(int range) {
    return QStringLiteral("%1 à %2")
        .arg(kSpeedRangeBounds[range].from)
        .arg(kSpeedRangeBounds[range].to);
}

QString speedSentence(const SpeedTrend& trend, int range) {
    const SpeedMonth* first = nullptr;
    const SpeedMonth* last = nullptr;
    for (const SpeedMonth& month : trend.months) {
        if (month.medianMs[range] >= 0) {
            first = first ? first : &month;
            last = &month;
        }
    }
    if (!last)
        return {};
    QString text = QStringLiteral("reconnaît les quantités de ") + speedRangeText(range) +
                   QStringLiteral(" en ") + secondsText(last->medianMs[range]);
    // Compares addresses within the list, so first and last must point into trend.months itself,
    // not at copies.
    if (last != &trend.months.last())
        text += QStringLiteral(" en ") + monthName(trend, *last);
    // With a figure in a single month both pointers are equal, and there is nothing to compare.
    if (first != last)
        text += QStringLiteral(", contre ") + secondsText(first->medianMs[range]) +
                QStringLiteral(" en ") + monthName(trend, *first);
    return text;
}

QStringList speedSentences(const SpeedTrend& trend) {
    QStringList sentences;
    for (int range = 0; range < kSpeedRanges; ++range) {
        if (const QString sentence = speedSentence(trend, range); !sentence.isEmpty())
            sentences.append(sentence);
    }
    return sentences;
}

QString speedMonthMark(const SpeedTrend& trend, const SpeedMonth& month) {
    const QString mark = QLocale(QLocale::French).monthName(month.month, QLocale::ShortFormat);
    // Two digits with a zero in front: 2005 gives "05".
    return trend.months.size() > kMonthsInYear
               ? mark + u' ' + QString::number(month.year % 100).rightJustified(2, u'0')
               : mark;
}

QString speedRuleText() {
    // The figures come from the constants that the counting uses, so the legend follows them when
    // they change.
    return QStringLiteral("Temps médian des bonnes réponses, par mois : sans la première question "
                          "de chaque série ni les réponses de plus de %1 s ; un mois compte à "
                          "partir de %2 bonnes réponses.")
        .arg(kSlowestCountedMs / 1000)
        .arg(kSpeedLeastAnswers);
}
