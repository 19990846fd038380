#pragma once

#include <algorithm>
#include <vector>

// The median of a non-empty list, halfway between the two middle values when they are even.
inline int medianOf(std::vector<int> values) {
    std::ranges::sort(values);
    const size_t middle = values.size() / 2;
    if (values.size() % 2 == 1)
        return values[middle];
    return values[middle - 1] + (values[middle] - values[middle - 1]) / 2;
}
