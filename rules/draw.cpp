// SPDX-License-Identifier: GPL-3.0-or-later
#include "draw.h"

#include <algorithm>

// Draws the numbers of a series and picks the pictures that show them. drawNumber gets its random
// values from randomBelow and keeps the last four numbers in the caller's derniers, which must be
// passed again at each draw for repeats to be avoided.
std::uint32_t randomBelow(std::mt19937& generator, std::uint32_t n) {
    return static_cast<std::uint32_t>((std::uint64_t{generator()} * n) >> 32);
}

int drawNumber(std::mt19937& generator, int tictac, int mini, int maxi,
               std::array<int, 4>& derniers) {
    int nombre = 0;
    // Starting from 0 makes the loop run at least once when mini is 1 or more. The range must hold
    // at least five numbers, or derniers could rule out all of them and the loop would not end.
    while (nombre < mini || std::ranges::find(derniers, nombre) != derniers.end()) {
        const auto r =
            static_cast<int>(randomBelow(generator, static_cast<std::uint32_t>(maxi + 2)));
        // r runs from 0 to maxi + 1, and both ends give the same remainder, hence the value drawn
        // twice as often.
        nombre = (r + tictac) % (maxi + 1);
    }
    std::shift_left(derniers.begin(), derniers.end(), 1);
    derniers.back() = nombre;
    return nombre;
}

PictureSides picturesFor(int nombre) {
    const int units = nombre % 10;
    const int tens = nombre / 10;
    const QString unitsName = units ? QString::number(units) + u'u' : QString();
    const QString tensName = tens ? QString::number(tens) + u'd' : QString();
    // Odd numbers have their units on the left, even ones their tens: 47 gives "7u" and "4d", 40
    // gives "4d" and an empty name.
    if (nombre % 2 != 0)
        return {unitsName, tensName};
    return {tensName, unitsName};
}
