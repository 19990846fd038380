#pragma once

#include <optional>

struct LevelRow {
    int mini;
    int maxi;
    int periodMs; // interval of the series clock
};

inline constexpr int kTopLevel = 12;

// The row of a level from 1 to 12; none outside that range.
std::optional<LevelRow> levelRow(int niveau);
