// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <random>

// A random integer from 0 to n - 1: the upper half of the 64-bit product of the
// generator's next output and n.
std::uint32_t randomBelow(std::mt19937& generator, std::uint32_t n);

// Draws the next number from mini to maxi that differs from the four in derniers,
// then shifts it into derniers. The value tictac mod (maxi + 1) comes out twice as
// often as the others before rejection, and tictac moves it as time passes.
int drawNumber(std::mt19937& generator, int tictac, int mini, int maxi,
               std::array<int, 4>& derniers);

// Which embedded picture each box shows for a number; an empty name hides the box.
struct PictureSides {
    QString left;  // Image1
    QString right; // Image3
};
PictureSides picturesFor(int nombre);
