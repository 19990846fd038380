// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "levels.h"

#include <QList>
#include <QString>

class AppError;

// The teacher's words for a fault: "accès refusé", "« trois » n'est pas un nombre".
QString faultText(const AppError& error);

// A level as the teacher reads it: 13, written after level 12 was passed, is "12 ✓".
QString levelText(int level);
bool passedTopLevel(int level);
inline const QString kPassedTopLevelTip = QStringLiteral("a réussi le niveau %1").arg(kTopLevel);

// A title of several words on two lines, broken at the blank nearest its middle: "moyenne des\n5
// dernières".
QString twoLines(QString title);
// A title word under word, words joined on a line no longer than its longest word: "moyenne\ndes
// 5\ndernières", for a column of figures narrower than its title.
QString wordLines(const QString& title);

// "0 série", "1 série", "2 séries": French takes the singular below 2.
QString countText(int count, const QString& one, const QString& many);

// "47, 52 et 63", "47": numbers in a sentence.
QString numbersText(const QList<int>& numbers);

// "72 %" of right answers over answered ones, rounded to the nearest; empty when none was
// answered.
QString percentText(int right, int answered);

// The classes of a share of right answers that the grids shade apart, from "moins de 40 %" to
// "95 % et plus"; finer in the middle, where a class of CP pupils reads most quantities.
inline constexpr int kShareClasses = 6;
int shareClass(int right, int answered); // 0 to kShareClasses - 1; answered above 0
QString shareClassText(int shareClass);

// "0,73" for 73 hundredths: a count of tenths, hundredths… written with a decimal comma.
QString decimalText(int count, int decimals);
// "12,4": one decimal, decimal comma.
QString tenthsText(int tenths);
