// SPDX-License-Identifier: GPL-3.0-or-later
#include "recentanswers.h"

#include "levels.h"

#include <algorithm>

namespace {
// Narrows a pupil's journal to the answers that advice rests on, then turns them into a reading.
// The level is settled first, since the closing run of answers is sought at that level; grid,
// count and confusions then all come from that one list.
bool within(const Period& period, const GridAnswer& answer) {
    return period.contains(QDate::fromJulianDay(answer.day));
}
} // namespace

int adviceLevel(std::span<const GridAnswer> answers, int fileLevel, const Period& period) {
    const auto last = std::find_if(answers.rbegin(), answers.rend(), [&](const GridAnswer& answer) {
        return within(period, answer);
    });
    // True when the journal goes on after the period's last answer, so the file's level may be
    // newer than the period.
    const bool playedAfter = last != answers.rbegin();
    int level = fileLevel;
    // Without an answer in the period, last is rend and has no level to give: the file's level
    // stands.
    if ((playedAfter || !levelRow(std::min(level, kTopLevel))) && last != answers.rend())
        level = last->level;
    return levelRow(std::min(level, kTopLevel)) ? std::min(level, kTopLevel) : 0;
}

std::vector<GridAnswer> recentAnswers(std::span<const GridAnswer> answers, int fileLevel,
                                      const Period& period, int days) {
    const int level = adviceLevel(answers, fileLevel, period);
    std::vector<GridAnswer> recent;
    if (level == 0)
        return recent;
    std::vector<GridAnswer> inPeriod;
    std::ranges::copy_if(answers, std::back_inserter(inPeriod),
                         [&](const GridAnswer& answer) { return within(period, answer); });
    auto start = inPeriod.end();
    // Walked from the end: levels 3, 4, 3, 3 at advice level 3 keep the last two only.
    while (start != inPeriod.begin() && std::prev(start)->level == level)
        --start;
    if (start == inPeriod.end())
        return recent;
    // A journal merged from two computers may hold its days out of order.
    const qint32 lastDay =
        std::max_element(start, inPeriod.end(), [](const auto& a, const auto& b) {
            return a.day < b.day;
        })->day;
    const LevelRow row = *levelRow(level);
    std::copy_if(start, inPeriod.end(), std::back_inserter(recent), [&](const GridAnswer& answer) {
        // Strictly greater, so both ends count: with lastDay 100 and 28 days, days 73 to 100 stay.
        return answer.day > lastDay - days && answer.number >= row.mini &&
               answer.number <= row.maxi;
    });
    return recent;
}

RecentReading recentReading(std::span<const GridAnswer> answers, int fileLevel,
                            const Period& period, int days) {
    const std::vector<GridAnswer> recent = recentAnswers(answers, fileLevel, period, days);
    RecentReading reading;
    reading.level = adviceLevel(answers, fileLevel, period);
    reading.grid = quantityGrid(recent);
    // Unanswered questions hold -1 and are not counted, though the grid receives them.
    reading.answers = static_cast<int>(
        std::ranges::count_if(recent, [](const GridAnswer& answer) { return answer.timeMs >= 0; }));
    reading.confusions = frequentConfusions(reading.grid);
    return reading;
}
