// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "classtable.h"
#include "periods.h"

#include <QList>
#include <QString>

// Each pupil over two periods, e.g. before and after the All Saints' holidays.
struct PupilComparison {
    QString name;
    PeriodFigures before;
    PeriodFigures after;
    int undated = 0; // series without a day: in neither period
};

// The pupils of the class table's rows, in their order; a row whose file cannot be named is
// left out.
QList<PupilComparison> compareTwoPeriods(const QList<PupilRow>& rows, const Period& before,
                                         const Period& after);

inline constexpr int kComparisonColumns = 11;
QString comparisonTitle(int column);
QString comparisonText(const PupilComparison& pupil, int column);
