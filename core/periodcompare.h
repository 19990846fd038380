#pragma once

#include "core/periods.h"

#include <QList>
#include <QString>
#include <atomic>

// Each pupil over two periods, e.g. before and after the All Saints' holidays.
struct PupilComparison {
    QString name;
    PeriodFigures before;
    PeriodFigures after;
    int undated = 0; // series without a day: in neither period
};

// In the order of the pupils' list; done counts the pupils read, for a progress bar.
QList<PupilComparison> compareTwoPeriods(const QString& dataFolder, const Period& before,
                                         const Period& after, std::atomic<int>* done = nullptr);

inline constexpr int kComparisonColumns = 11;
QString comparisonTitle(int column);
QString comparisonText(const PupilComparison& pupil, int column);
