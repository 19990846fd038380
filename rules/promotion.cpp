// SPDX-License-Identifier: GPL-3.0-or-later
#include "promotion.h"

#include "levels.h"
#include "summaryline.h"

// Applies the promotion rule to a finished series; passing level 12 gives level 13, which levelRow
// does not know.
Promotion promote(int niveau, int score) {
    if (promotes(score))
        return {niveau + 1, summaryLine(niveau, score)};
    return {niveau, summaryLine(niveau, score)};
}
