// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels.h"

#include <array>

namespace {
// The ranges do not simply widen: level 9 is narrower than level 8 on purpose.
constexpr std::array<LevelRow, kTopLevel> kLevels{{
    {1, 9, 700},
    {1, 19, 800},
    {1, 29, 800},
    {10, 39, 800},
    {10, 49, 800},
    {10, 59, 800},
    {10, 69, 800},
    {30, 79, 800},
    {59, 79, 800},
    {30, 89, 800},
    {10, 99, 800},
    {59, 99, 800},
}};
} // namespace

std::optional<LevelRow> levelRow(int niveau) {
    if (niveau < 1 || niveau > kTopLevel)
        return std::nullopt;
    return kLevels[niveau - 1];
}
