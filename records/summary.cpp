/*
 * Words a score in French, naming the level played even when promotes() raises the level returned.
 */
#include "summary.h"

#include "levels.h"

QString summaryLine(int level, int score) {
    return QStringLiteral("Niveau %1 : %2 points.").arg(level).arg(score);
}

Promotion promote(int niveau, int score) {
    if (promotes(score))
        return {niveau + 1, summaryLine(niveau, score)};
    return {niveau, summaryLine(niveau, score)};
}
