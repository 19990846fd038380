// SPDX-License-Identifier: GPL-3.0-or-later
#include "historylist.h"

int HistoryModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(held.size());
}

QVariant HistoryModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    return QString::fromUtf8(held[index.row()]);
}

void HistoryModel::setLines(QList<QByteArray> lines) {
    beginResetModel();
    held = std::move(lines);
    endResetModel();
}

HistoryList::HistoryList(QWidget* parent) : QListView(parent), history(new HistoryModel(this)) {
    // Every line is one line of text in one font: a line wider than the list is cut short.
    setUniformItemSizes(true);
    setEditTriggers(NoEditTriggers);
    setModel(history);
}

void HistoryList::setLines(QList<QByteArray> lines) {
    history->setLines(std::move(lines));
    scrollToTop();
}

QString HistoryList::text(int row) const {
    return history->index(row).data().toString();
}
