// SPDX-License-Identifier: GPL-3.0-or-later
#include "classmodel.h"

#include "charts.h"
#include "levels.h"
#include "levelstats.h"
#include "paperframe.h"
#include "wording.h"

#include <QBrush>
#include <QFont>

namespace {
// Serves the class table to Qt's views from three things: the rows, the day they are judged
// against and a map of who is playing. setRows replaces the rows and the day together under a
// model reset, while setPlaying changes the map alone and signals the cells. data() answers role
// by role, with sort keys kept apart from the displayed text, and leaves colours and notes to
// background() and toolTip(). The chart column comes after those of Column and is known by its
// index.
const QColor kTopLevelColour(0xff, 0xe0, 0x82);
const QColor kStrongColour(0xc8, 0xe6, 0xc9);
const QColor kIdleColour(0xe0, 0xe0, 0xe0);
const QColor kPlayingColour(0x2e, 0x7d, 0x32);
const QColor kBlockedColour(0xf4, 0xc7, 0xc3);
} // namespace

ClassModel::ClassModel(QObject* parent) : QAbstractTableModel(parent) {}

void ClassModel::setRows(QList<PupilRow> rows, const QDate& day) {
    // The number of rows may change, so the swap stays between the two reset calls; the views then
    // drop the indexes they held.
    beginResetModel();
    pupils = std::move(rows);
    today = day;
    endResetModel();
}

void ClassModel::setPlaying(QHash<QString, PresenceStamp> playingNow) {
    playing = std::move(playingNow);
    // An empty table has no last row to point to: rowCount() - 1 would be -1. Whole rows are
    // signalled because the playing note is also in the tooltips of other columns.
    if (!pupils.isEmpty())
        emit dataChanged(index(0, columnIndex(Column::Name)), index(rowCount() - 1, kChartColumn));
}

// A valid parent is a cell, and cells of a table have no children, hence 0.
int ClassModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(pupils.size());
}

int ClassModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns + 1;
}

QVariant ClassModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const PupilRow& row = pupils.at(index.row());
    const auto column = static_cast<Column>(index.column());
    const bool chart = index.column() == kChartColumn;
    switch (role) {
    case Qt::DisplayRole:
        if (column == Column::Level && row.readable)
            return levelText(row.level);
        // As people write it; the CSV keeps AAAA-MM-JJ.
        if (column == Column::LastSeries && row.lastSeries.isValid())
            return dayText(row.lastSeries);
        // The chart's cell has no text; its scores go out through kScoresRole.
        return chart ? QVariant() : cellText(row, column);
    case kSortRole:
        // Names keep the order of the pupils' list, which is French alphabetical order.
        return column == Column::Name ? index.row() : sortKey(row, column);
    case kScoresRole:
        return QVariant::fromValue(row.scores);
    case Qt::BackgroundRole:
        return background(row, column);
    case Qt::FontRole:
        if (row.atTopLevel() && column == Column::Level) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    // Qt's standard delegate draws a colour given as decoration as a small swatch beside the text.
    case Qt::DecorationRole:
        return column == Column::Name && playing.contains(row.fileName) ? kPlayingColour
                                                                        : QVariant();
    case Qt::ToolTipRole:
        // A remark elided in its cell is read whole in its tooltip.
        if (column == Column::Remark && !row.remark.isEmpty())
            return row.remark;
        if (column == Column::Trend)
            return trendTip(row.recent);
        // So is a name elided in its column.
        if (column == Column::Name) {
            const QString notes = toolTip(row);
            return notes.isEmpty() ? row.name : row.name + u'\n' + notes;
        }
        return toolTip(row);
    default:
        return {};
    }
}

QVariant ClassModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // On two lines, a figure's word under word: the columns stay narrow enough for a whole row
    // at 1024 pixels, this week's included.
    if (section >= kColumns)
        return twoLines(recentScoresTitle());
    const Column column = static_cast<Column>(section);
    const bool figure = column != Column::Name && column != Column::Remark;
    return figure ? wordLines(columnTitle(column)) : twoLines(columnTitle(column));
}

QVariant ClassModel::sortKey(const PupilRow& row, Column column) const {
    // Tested before the switch, which has no case for the chart: it sorts by the number of series.
    if (columnIndex(column) == kChartColumn)
        return row.seriesCount();
    switch (column) {
    case Column::Level:
        return row.readable ? row.level : -1;
    case Column::Series:
        return row.seriesCount();
    case Column::LastSeries:
        return row.lastSeries;
    case Column::LastScore:
        // No score gives -1, so that a pupil without a series sorts below one who scored 0.
        return row.scores.isEmpty() ? -1 : row.scores.last();
    case Column::BestScore:
        return row.scores.isEmpty() ? -1 : row.bestScore();
    case Column::Mean:
        return row.recentMeanTenths().value_or(-1);
    case Column::WeekSeries:
        return row.recent.weekSeries;
    case Column::WeekMinutes:
        // Seconds sort more finely than minutes: 610 and 650 keep their order even where the cells
        // read alike.
        return row.recent.weekSeconds;
    case Column::Trend:
        // Down, flat, up; none below them.
        return row.recent.trend == Trend::None   ? -1
               : row.recent.trend == Trend::Down ? 0
               : row.recent.trend == Trend::Flat ? 1
                                                 : 2;
    // Names get here only to complete the switch, since data() sorts them by row; remarks sort by
    // their text.
    case Column::Name:
    case Column::Remark:
        break;
    }
    return cellText(row, column);
}

QVariant ClassModel::background(const PupilRow& row, Column column) const {
    // The first rule that fits wins, so on the level column the top level's colour hides the
    // blocked pattern.
    if (column == Column::Level && row.atTopLevel())
        return QBrush(kTopLevelColour);
    if (column == Column::Level && blockedSeries(row) > 0)
        return QBrush(kBlockedColour, Qt::BDiagPattern);
    if ((column == Column::Mean || column == Column::LastScore) && row.lastFiveAboveThreshold())
        return QBrush(kStrongColour);
    if (column == Column::LastSeries && row.idleSince(today))
        return QBrush(kIdleColour, Qt::Dense4Pattern);
    return {};
}

QString ClassModel::toolTip(const PupilRow& row) const {
    QStringList notes;
    // Looked up by file name, as in setPlaying's map, and not by the pupil's displayed name.
    if (const auto holder = playing.constFind(row.fileName); holder != playing.cend())
        notes.append(playingNowText(*holder));
    // Past the top level is tested first, so that only one of the two notes is given.
    if (row.readable && passedTopLevel(row.level))
        notes.append(kPassedTopLevelTip);
    else if (row.atTopLevel())
        notes.append(QStringLiteral("au niveau %1").arg(kTopLevel));
    if (row.lastFiveAboveThreshold())
        notes.append(kLastFiveStrongTip);
    if (row.idleSince(today))
        notes.append(QStringLiteral("n'a pas joué depuis deux semaines"));
    if (const QString blocked = blockedText(row); !blocked.isEmpty())
        notes.append(blocked);
    // No notes join into an empty string, which data() checks for before adding a line under the
    // name.
    return notes.join(u'\n');
}
