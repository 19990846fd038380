// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSortFilterProxyModel>

// The class table as shown: the search ignores case and accents, and rows that tie in a sort
// keep the French alphabetical order of the names whichever way the column is sorted.
class ClassProxy : public QSortFilterProxyModel {
    Q_OBJECT

public:
    explicit ClassProxy(QObject* parent = nullptr);
    void setSearch(const QString& text);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    QString search; // as searchKey gives it
};
