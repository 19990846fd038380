// SPDX-License-Identifier: GPL-3.0-or-later
#include "comparisonview.h"

#include <QHeaderView>

// Makes a read-only table whose titles and cells both come from helpers taking the column index,
// so header and rows stay aligned; showPeriods then compares the pupils afresh and refills the
// whole table at each call.
ComparisonView::ComparisonView(QWidget* parent) : QTableWidget(parent) {
    setColumnCount(kComparisonColumns);
    QStringList titles;
    for (int column = 0; column < kComparisonColumns; ++column)
        titles.append(comparisonTitle(column));
    setHorizontalHeaderLabels(titles);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    verticalHeader()->hide();
    setWordWrap(false);
}

void ComparisonView::showPeriods(const QList<PupilRow>& rows, const Period& before,
                                 const Period& after) {
    const QList<PupilComparison> pupils = compareTwoPeriods(rows, before, after);
    // The rows must exist before setItem fills them; setItem takes ownership of the new item and
    // deletes the one it replaces.
    setRowCount(static_cast<int>(pupils.size()));
    for (int row = 0; row < rowCount(); ++row) {
        for (int column = 0; column < kComparisonColumns; ++column)
            setItem(row, column, new QTableWidgetItem(comparisonText(pupils[row], column)));
    }
    resizeColumnsToContents();
}
