// SPDX-License-Identifier: GPL-3.0-or-later
#include "classproxy.h"

#include "classmodel.h"
#include "frenchorder.h"

ClassProxy::ClassProxy(QObject* parent) : QSortFilterProxyModel(parent) {
    setSortRole(ClassModel::kSortRole);
}

void ClassProxy::setSearch(const QString& text) {
    // The text is stored already folded, so filterAcceptsRow only has to fold the name and compare
    // key with key.
    search = searchKey(text);
    invalidateRowsFilter();
}

bool ClassProxy::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    if (search.isEmpty())
        return true;
    const QModelIndex name = sourceModel()->index(sourceRow, 0, sourceParent);
    return searchKey(name.data(Qt::DisplayRole).toString()).contains(search);
}

bool ClassProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const QVariant a = left.data(sortRole());
    const QVariant b = right.data(sortRole());
    const QPartialOrdering order = QVariant::compare(a, b);
    // Equal and unordered values both fall through to the tie rule. With source rows 3 and 7 tied
    // in a descending sort, lessThan(7, 3) is true, and the reversal then puts row 3 first.
    if (order == QPartialOrdering::Less || order == QPartialOrdering::Greater)
        return order == QPartialOrdering::Less;
    // The model's rows are in French alphabetical order; a descending sort reverses lessThan.
    return sortOrder() == Qt::AscendingOrder ? left.row() < right.row() : left.row() > right.row();
}
