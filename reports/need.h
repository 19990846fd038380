// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How much a misreading calls for work, from how often it came and out of how many answers:
// the one rule that ranks every list of advice, so that 11 wrong in 15 comes before 2 in 2.

// Fewer answers than this tell nothing "souvent" can rest on.
inline constexpr int kLeastPresentations = 5;

// Misread often: at least kLeastPresentations answers, and wrong on more than one in three.
bool oftenMisread(int wrong, int answered);

// The lower bound of the 95 % Wilson score interval of the share wrong/answered: the share that
// the answers make sure of. 0 without answers.
double needOf(int wrong, int answered);

// a calls for work before b: the greater need first, then the more times wrong.
bool moreNeeded(int wrongA, int answeredA, int wrongB, int answeredB);
