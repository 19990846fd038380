// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QList>
#include <QListView>

// The lines of a results file as their bytes, shown as UTF-8 text. A line of an older program
// that is not UTF-8 is shown with replacement marks but written back byte for byte.
class HistoryModel : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    void setLines(QList<QByteArray> lines);
    const QList<QByteArray>& lines() const { return held; }

private:
    QList<QByteArray> held;
};

// The pupil's history. A view over the lines lays out and decodes only the rows in sight, so a
// long history shows at once, where an item per line grew slow.
class HistoryList : public QListView {
    Q_OBJECT

public:
    explicit HistoryList(QWidget* parent = nullptr);

    // Shows these lines, nothing selected, from the top.
    void setLines(QList<QByteArray> lines);
    void clear() { setLines({}); }

    int count() const { return static_cast<int>(history->lines().size()); }
    // The row as the list shows it.
    QString text(int row) const;
    const QList<QByteArray>& lines() const { return history->lines(); }

private:
    HistoryModel* history;
};
