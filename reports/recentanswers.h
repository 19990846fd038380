// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "periods.h"
#include "pupilpage.h"

#include <span>
#include <vector>

// The answers that every piece of advice is judged on: where the pupil stands now, not the whole
// year. The pages, the groups and the tests all take them from here.

inline constexpr int kAdviceDays = 28; // four weeks of play at most
inline constexpr int kGroupDays = 14;  // the groups' default: two weeks of play
// Fewer recent answers than this (about one series) leave a parent's page without advice.
inline constexpr int kLeastRecentAnswers = 20;

// The level advice speaks of: the results file's level, or, when the pupil played after the
// period's end, the level of his last series within it; past the top level, the top level.
// 0 when neither is known.
int adviceLevel(std::span<const GridAnswer> answers, int fileLevel, const Period& period);

// A pupil's answers in journal order, kept when: within the period; in the series played at the
// advice level since he last reached it (the run of series at that level that ends his play,
// so nothing before a level was passed); within the last `days` days of that play; and on a
// quantity of that level's range.
std::vector<GridAnswer> recentAnswers(std::span<const GridAnswer> answers, int fileLevel,
                                      const Period& period, int days = kAdviceDays);

// The recent answers' reading, as every advice takes it.
RecentReading recentReading(std::span<const GridAnswer> answers, int fileLevel,
                            const Period& period, int days = kAdviceDays);
