// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// A number from 0 to 99 in French words, as a pupil hears it said: "soixante et onze",
// "quatre-vingts", hyphens between the words but around "et". Empty outside that range.
QString frenchNumberWords(int number);
