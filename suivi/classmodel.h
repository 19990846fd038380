// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "classtable.h"
#include "presence.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QHash>

// The class table: the CSV's columns, then the chart of the last scores.
class ClassModel : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int kChartColumn = kColumns;
    static constexpr int kSortRole = Qt::UserRole;
    static constexpr int kScoresRole = Qt::UserRole + 1;

    explicit ClassModel(QObject* parent = nullptr);

    void setRows(QList<PupilRow> rows, const QDate& today);
    const QList<PupilRow>& rows() const { return pupils; }
    // Who plays now, by file name: a mark and a note on the name, never in the CSV.
    void setPlaying(QHash<QString, PresenceStamp> playingNow);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QVariant sortKey(const PupilRow& row, Column column) const;
    QVariant background(const PupilRow& row, Column column) const;
    QString toolTip(const PupilRow& row) const;

    QList<PupilRow> pupils;
    QDate today;
    QHash<QString, PresenceStamp> playing;
};
