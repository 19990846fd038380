// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <vector>

// The median of a non-empty list, halfway between the two middle values when they are even.
// Partly ordered, not sorted: a pupil's year holds thousands of times.
// Reorders the values.
inline int medianOf(std::vector<int>& values) {
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::ranges::nth_element(values, middle);
    if (values.size() % 2 == 1)
        return *middle;
    const int below = *std::max_element(values.begin(), middle);
    return below + (*middle - below) / 2;
}

// Ten times the median, so that halfway between two values stays whole: 15 for 1 and 2.
// Reorders the values.
inline int medianTenthsOf(std::vector<int>& values) {
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::ranges::nth_element(values, middle);
    if (values.size() % 2 == 1)
        return *middle * 10;
    const int below = *std::max_element(values.begin(), middle);
    return (below + *middle) * 5;
}
