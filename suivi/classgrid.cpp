// SPDX-License-Identifier: GPL-3.0-or-later
#include "classgrid.h"

#include "charts.h"
#include "wording.h"

namespace {
// Puts the class's figures in the shape of a pupil's page, so that paintQuantityGrid draws both
// alike. Given an earlier period, it compares the two cell by cell and turns each change into a
// sign for the cell's corner. The confusions are written apart, as lines of text.
constexpr int kShownClassConfusions = 10;

// The class's grid as a pupil's page holds it, for the same painting.
PupilDetail asPage(const ClassQuantities& quantities) {
    PupilDetail page;
    // Only this flag and the grid are filled; the page's other fields keep their defaults.
    page.hasJournal = true;
    for (int n = 0; n < kQuantities; ++n) {
        const ClassQuantity& cell = quantities.cells[n];
        page.grid[n] = QuantityCell{cell.answered, cell.right, cell.medianMs, {}};
    }
    return page;
}

QStringList changeMarks(const ClassQuantities& now, const ClassQuantities* before) {
    QStringList marks;
    // No earlier period gives an empty list; otherwise there is one mark per quantity, empty ones
    // included, so that a mark's index stays its quantity.
    if (!before)
        return marks;
    for (int n = 0; n < kQuantities; ++n)
        marks.append(changeMark(shareChange(before->cells[n], now.cells[n])));
    return marks;
}
} // namespace

void paintClassGrid(QPainter& painter, const QRectF& area, const ClassQuantities& now,
                    const ClassQuantities* before) {
    paintQuantityGrid(painter, area, asPage(now), changeMarks(now, before));
}

QString changeMark(ShareChange change) {
    switch (change) {
    case ShareChange::Better:
        return QStringLiteral("▲");
    case ShareChange::Worse:
        return QStringLiteral("▼");
    case ShareChange::Same:
        return QStringLiteral("=");
    case ShareChange::None:
        break;
    }
    return {};
}

QStringList classConfusionLines(const ClassQuantities& quantities) {
    QStringList lines;
    // first() must not be asked for more than the list holds: 3 confusions give 3 lines, 14 give
    // 10, in the order received.
    for (const ClassConfusion& each : quantities.confusions.first(
             std::min<qsizetype>(quantities.confusions.size(), kShownClassConfusions))) {
        const Confusion& confusion = each.confusion;
        lines.append(
            QStringLiteral("%1 (%2 fois, %3) : %4")
                .arg(confusionText(confusion))
                .arg(confusion.count)
                .arg(countText(each.pupils, QStringLiteral("élève"), QStringLiteral("élèves")))
                .arg(confusionKindText(confusion.kind)));
    }
    if (lines.isEmpty())
        lines.append(QStringLiteral("aucune"));
    return lines;
}
