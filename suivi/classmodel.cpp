#include "suivi/classmodel.h"

#include "core/levelstats.h"

#include <QBrush>
#include <QFont>

namespace {
enum Column { Name, Level, Series, LastSeries, LastScore, BestScore, Mean, Remark };

const QColor kTopLevelColour(0xff, 0xe0, 0x82);
const QColor kStrongColour(0xc8, 0xe6, 0xc9);
const QColor kIdleColour(0xe0, 0xe0, 0xe0);
const QColor kPlayingColour(0x2e, 0x7d, 0x32);
const QColor kBlockedColour(0xf4, 0xc7, 0xc3);
} // namespace

ClassModel::ClassModel(QObject* parent) : QAbstractTableModel(parent) {}

void ClassModel::setRows(QList<PupilRow> rows, const QDate& day) {
    beginResetModel();
    pupils = std::move(rows);
    today = day;
    endResetModel();
}

void ClassModel::setPlaying(QHash<QString, PresenceStamp> playingNow) {
    playing = std::move(playingNow);
    if (!pupils.isEmpty())
        emit dataChanged(index(0, Name), index(rowCount() - 1, kColumns));
}

int ClassModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(pupils.size());
}

int ClassModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns + 1;
}

QVariant ClassModel::data(const QModelIndex& index, int role) const {
    const PupilRow& row = pupils.at(index.row());
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        if (column == Level && row.readable)
            return levelText(row.level);
        return column < kColumns ? cellText(row, column) : QVariant();
    case kSortRole:
        // Names keep the order of the pupils' list, which is French alphabetical order.
        return column == Name ? index.row() : sortKey(row, column);
    case kScoresRole:
        return QVariant::fromValue(row.scores);
    case Qt::BackgroundRole:
        return background(row, column);
    case Qt::FontRole:
        if (row.atTopLevel() && column == Level) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    case Qt::DecorationRole:
        return column == Name && playing.contains(row.fileName) ? kPlayingColour : QVariant();
    case Qt::ToolTipRole:
        return toolTip(row);
    default:
        return {};
    }
}

QVariant ClassModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return section < kColumns ? columnTitle(section) : QStringLiteral("20 dernières séries");
}

QVariant ClassModel::sortKey(const PupilRow& row, int column) const {
    switch (column) {
    case Level:
        return row.readable ? row.level : -1;
    case Series:
    case kChartColumn:
        return row.seriesCount();
    case LastSeries:
        return row.lastSeries;
    case LastScore:
        return row.scores.isEmpty() ? -1 : row.scores.last();
    case BestScore:
        return row.scores.isEmpty() ? -1 : row.bestScore();
    case Mean:
        return row.recentMeanTenths().value_or(-1);
    default:
        return cellText(row, column);
    }
}

QVariant ClassModel::background(const PupilRow& row, int column) const {
    if (column == Level && row.atTopLevel())
        return QBrush(kTopLevelColour);
    if (column == Level && blockedSeries(row) > 0)
        return QBrush(kBlockedColour, Qt::BDiagPattern);
    if ((column == Mean || column == LastScore) && row.lastFiveAboveThreshold())
        return QBrush(kStrongColour);
    if (column == LastSeries && row.idleSince(today))
        return QBrush(kIdleColour, Qt::Dense4Pattern);
    return {};
}

QString ClassModel::toolTip(const PupilRow& row) const {
    QStringList notes;
    if (const auto holder = playing.constFind(row.fileName); holder != playing.cend())
        notes.append(playingNowText(*holder));
    if (row.readable && passedTopLevel(row.level))
        notes.append(kPassedTopLevelTip);
    else if (row.atTopLevel())
        notes.append(QStringLiteral("au niveau 12"));
    if (row.lastFiveAboveThreshold())
        notes.append(QStringLiteral("les 5 dernières séries au-dessus de 20 points"));
    if (row.idleSince(today))
        notes.append(QStringLiteral("n'a pas joué depuis deux semaines"));
    if (const QString blocked = blockedText(row); !blocked.isEmpty())
        notes.append(blocked);
    return notes.join(u'\n');
}
