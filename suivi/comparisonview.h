// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "periodcompare.h"

#include <QTableWidget>

// "Comparer deux périodes": per pupil, the series, mean score and level at the end of each
// period, and the change.
class ComparisonView : public QTableWidget {
    Q_OBJECT

public:
    explicit ComparisonView(QWidget* parent = nullptr);

    // The rows as read, over the whole time.
    void showPeriods(const QList<PupilRow>& rows, const Period& before, const Period& after);
};
