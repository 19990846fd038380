// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The promotion rule: a score of kPromotionScore or more moves the pupil up one level, and the
// line names the level just played.
struct Promotion {
    int niveau;   // the level after the rule
    QString line; // the series summary line
};
Promotion promote(int niveau, int score);
