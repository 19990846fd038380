// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <optional>

struct LevelRow {
    int mini;
    int maxi;
    int periodMs; // interval of the series clock
};

inline constexpr int kTopLevel = 12;

// A value for each level, indexed by the level from 1 to kTopLevel; index 0 unused.
template <typename T> using PerLevel = std::array<T, kTopLevel + 1>;

// The least score that moves a pupil up a level.
inline constexpr int kPromotionScore = 21;
inline constexpr bool promotes(int score) {
    return score >= kPromotionScore;
}

// A series lasts 100 ticks of its level's clock, 80 s at most, and a right answer waits a tenth
// of a second before the next question: no answer of a series takes longer, no series scores
// more.
inline constexpr int kSeriesTicks = 100;
inline constexpr int kLongestSeriesMs = kSeriesTicks * 800;
inline constexpr int kMostPoints = kLongestSeriesMs / 100;

// The row of a level from 1 to 12; none outside that range.
std::optional<LevelRow> levelRow(int niveau);
