// SPDX-License-Identifier: GPL-3.0-or-later
#include "need.h"

#include <cmath>

namespace {
constexpr double kZ = 1.96; // 95 %
}

bool oftenMisread(int wrong, int answered) {
    // Multiplied rather than divided, so nothing is rounded: 5 wrong in 15 gives 15 > 15, not
    // often; 2 in 5 gives 6 > 5, often.
    return answered >= kLeastPresentations && wrong * 3 > answered;
}

double needOf(int wrong, int answered) {
    if (answered <= 0)
        return 0;
    const double n = answered;
    const double p = wrong / n;
    const double z2 = kZ * kZ;
    // Few answers widen the spread: 2 wrong in 2 gives about 0.34, 11 in 15 about 0.48.
    const double centre = p + z2 / (2 * n);
    const double spread = kZ * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n));
    return (centre - spread) / (1 + z2 / n);
}

bool moreNeeded(int wrongA, int answeredA, int wrongB, int answeredB) {
    const double a = needOf(wrongA, answeredA), b = needOf(wrongB, answeredB);
    if (a != b)
        return a > b;
    // False for equal counts, as a sort's comparison must be.
    return wrongA > wrongB;
}
