// SPDX-License-Identifier: GPL-3.0-or-later
#include "scoresdelegate.h"

#include "charts.h"
#include "classmodel.h"

#include <QPainter>

// Lets the base delegate paint the cell first, so that its background lies under the chart of
// recent scores, for which the size hint asks at least 4 pixels a score.
void ScoresDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const {
    QStyledItemDelegate::paint(painter, option, index);
    const QList<int> scores = index.data(ClassModel::kScoresRole).value<QList<int>>();
    paintRecentScores(*painter, QRectF(option.rect).adjusted(2, 2, -2, -2), scores);
}

QSize ScoresDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    return QStyledItemDelegate::sizeHint(option, index).expandedTo(QSize(4 * kRecentScores, 18));
}
