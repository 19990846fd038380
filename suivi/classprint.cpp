// SPDX-License-Identifier: GPL-3.0-or-later
#include "classprint.h"

#include "charts.h"
#include "levels.h"
#include "wording.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextOption>
#include <array>

namespace {
constexpr int kCells = kColumns + 1; // the columns of text, then the chart
constexpr int kRemarkColumn = columnIndex(Column::Remark);
constexpr double kPadMm = 1.2;
constexpr double kChartMm = 42;
constexpr double kRowMm = 6; // at least, so that the bars of the chart can be told apart

using Texts = std::array<QString, kCells>;
using Widths = std::array<double, kCells>;

// The marks that stand on paper for the colours of the screen, and what the legend says of them.
struct Mark {
    QString sign;
    QString meaning;
};
const Mark kTopLevelMark{QStringLiteral("★"), QStringLiteral("niveau %1").arg(kTopLevel)};
const Mark kStrongMark{QStringLiteral("▲"), kLastFiveStrongTip};
const QString kTrendLegend = QStringLiteral("tendance des %1 dernières séries").arg(kTrendSeries);
const Mark kIdleMark{QStringLiteral("○"), QStringLiteral("pas joué depuis deux semaines")};

void addMark(QString& text, const Mark& mark) {
    text += u' ' + mark.sign;
}

// A row's texts as printed: people's dates, and the marks that need no colour.
Texts paperTexts(const PupilRow& row, const QDate& today) {
    Texts texts;
    for (int column = 0; column < kColumns; ++column)
        texts[column] = cellText(row, static_cast<Column>(column));
    QString& level = texts[columnIndex(Column::Level)];
    QString& lastSeries = texts[columnIndex(Column::LastSeries)];
    if (row.readable)
        level = levelText(row.level);
    if (row.lastSeries.isValid())
        lastSeries = dayText(row.lastSeries);
    if (row.atTopLevel())
        addMark(level, kTopLevelMark);
    if (row.idleSince(today))
        addMark(lastSeries, kIdleMark);
    if (row.lastFiveAboveThreshold())
        addMark(texts[columnIndex(Column::Mean)], kStrongMark);
    return texts;
}

Texts titles() {
    Texts texts;
    for (int column = 0; column < kColumns; ++column)
        texts[column] = columnTitle(static_cast<Column>(column));
    texts[kColumns] = recentScoresTitle();
    return texts;
}

QFont boldFont(const QPainter& painter) {
    QFont bold = painter.font();
    bold.setBold(true);
    return bold;
}

double longestWord(const QFontMetricsF& metrics, const QString& text) {
    double widest = 0;
    for (const QString& word : text.split(u' '))
        widest = std::max(widest, metrics.horizontalAdvance(word));
    return widest;
}

// The width of a line as the painter lays it out, a mark in a fallback font included.
double lineWidth(QPainter& painter, const QString& text) {
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    return painter.boundingRect(QRectF(0, 0, 1e9, 1e9), text, option).width();
}

// Figures fit on one line; a title may wrap between its words. The name and the remark share
// what is left, each on one line when they can, else in proportion to their lengths.
Widths columnWidths(QPainter& painter, const QList<Texts>& rows, double pageWidth) {
    const QFontMetricsF metrics(painter.font(), painter.device());
    const QFontMetricsF boldMetrics(boldFont(painter), painter.device());
    const double pad = 2 * mm(painter, kPadMm);
    const Texts heads = titles();
    Widths widths{};
    for (int column = 0; column < kColumns; ++column) {
        widths[column] = longestWord(boldMetrics, heads[column]);
        for (const Texts& texts : rows)
            widths[column] = std::max(widths[column], lineWidth(painter, texts[column]));
        widths[column] += pad;
    }
    widths[kColumns] =
        std::max(mm(painter, kChartMm), longestWord(boldMetrics, heads[kColumns]) + pad);
    double rest = pageWidth;
    for (int column = 1; column < kCells; ++column)
        rest -= column == kRemarkColumn ? 0 : widths[column];
    const double remark = widths[kRemarkColumn];
    if (widths[0] + remark > rest) {
        const double narrowest = metrics.horizontalAdvance(QStringLiteral("MMMMMMMM")) + pad;
        widths[0] = std::max(rest * widths[0] / (widths[0] + remark), narrowest);
    }
    widths[kRemarkColumn] = std::max(rest - widths[0], 0.0);
    return widths;
}

// Titles break between words only; a long name or remark between words where it can; a figure
// and its mark never, so that the mark stays whole beside it.
bool wraps(int column) {
    return column == columnIndex(Column::Name) || column == kRemarkColumn;
}
QTextOption wrapping(bool title, int column, Qt::Alignment alignment = Qt::AlignLeft) {
    QTextOption option(alignment | Qt::AlignTop);
    option.setWrapMode(title           ? QTextOption::WordWrap
                       : wraps(column) ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                       : QTextOption::NoWrap);
    return option;
}

double rowHeight(QPainter& painter, const Texts& texts, const Widths& widths, bool title) {
    const QFontMetricsF metrics(painter.font(), painter.device());
    const double pad = mm(painter, kPadMm);
    double height = metrics.height();
    for (int column = 0; column < kColumns; ++column) {
        const QRectF room(0, 0, widths[column] - 2 * pad, 1e9);
        height = std::max(
            height, painter.boundingRect(room, texts[column], wrapping(title, column)).height());
    }
    return height + 2 * pad;
}

void paintCells(QPainter& painter, double y, double height, const Texts& texts,
                const Widths& widths, const PupilRow* row) {
    const double pad = mm(painter, kPadMm);
    double x = 0;
    for (int column = 0; column < kCells; ++column) {
        const QRectF cell(x, y, widths[column], height);
        const bool figure = column > 0 && column < kRemarkColumn && row;
        if (column < kColumns || !row) {
            painter.drawText(cell.adjusted(pad, pad, -pad, -pad), texts[column],
                             wrapping(!row, column, figure ? Qt::AlignRight : Qt::AlignLeft));
        } else {
            paintRecentScores(painter, cell.adjusted(pad, pad, -pad, -pad), row->scores);
        }
        x = cell.right();
    }
}

struct Table {
    QList<Texts> texts;
    QList<double> heights;
    Widths widths;
    double headHeight = 0;
};

// The first row of each page.
QList<qsizetype> pageStarts(const Table& table, double room) {
    QList<qsizetype> starts{0};
    double used = 0;
    for (qsizetype i = 0; i < table.heights.size(); ++i) {
        if (used + table.heights[i] > room && used > 0) {
            starts.append(i);
            used = 0;
        }
        used += table.heights[i];
    }
    return starts;
}

const QString& legend() {
    const auto entry = [](const QString& sign, const QString& meaning) {
        return sign + u' ' + meaning;
    };
    static const QString text =
        QStringList{entry(kTopLevelMark.sign, kTopLevelMark.meaning),
                    entry(levelText(kTopLevel + 1), kPassedTopLevelTip),
                    entry(kStrongMark.sign, kStrongMark.meaning),
                    entry(kIdleMark.sign, kIdleMark.meaning),
                    entry(trendMark(Trend::Up) + trendMark(Trend::Flat) + trendMark(Trend::Down),
                          kTrendLegend)}
            .join(QStringLiteral("     "));
    return text;
}

// The legend and the column titles; returns where the rows start.
double paintTop(QPainter& painter, const QRectF& body, const Table& table) {
    const QFontMetricsF metrics(painter.font(), painter.device());
    painter.drawText(QRectF(body.left(), body.top(), body.width(), metrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, legend());
    const double y = body.top() + metrics.height() * 1.5;
    painter.save();
    painter.setFont(boldFont(painter));
    painter.translate(body.left(), 0);
    paintCells(painter, y, table.headHeight, titles(), table.widths, nullptr);
    painter.restore();
    painter.setPen(QPen(Qt::black, mm(painter, 0.3)));
    painter.drawLine(QPointF(body.left(), y + table.headHeight),
                     QPointF(body.right(), y + table.headHeight));
    return y + table.headHeight;
}
} // namespace

void printClassTable(QPagedPaintDevice& device, const QList<PupilRow>& rows,
                     const PaperHeading& heading) {
    QPainter painter;
    const QRectF page = startPaper(device, painter, QPageLayout::Landscape);
    if (!painter.isActive())
        return;
    Table table;
    for (const PupilRow& row : rows)
        table.texts.append(paperTexts(row, heading.printedOn));
    table.widths = columnWidths(painter, table.texts, page.width());
    for (const Texts& texts : table.texts)
        table.heights.append(
            std::max(rowHeight(painter, texts, table.widths, false), mm(painter, kRowMm)));
    painter.save();
    painter.setFont(boldFont(painter));
    table.headHeight = rowHeight(painter, titles(), table.widths, true);
    painter.restore();
    const QFontMetricsF metrics(painter.font(), painter.device());
    const double room =
        pageBody(painter, page).height() - metrics.height() * 1.5 - table.headHeight;
    const QList<qsizetype> starts = pageStarts(table, room);
    const int count = static_cast<int>(starts.size());
    for (int p = 0; p < count; ++p) {
        if (p > 0)
            device.newPage();
        const QRectF body = paintPageFrame(painter, page, heading, p + 1, count);
        double y = paintTop(painter, body, table);
        const qsizetype end = p + 1 < count ? starts[p + 1] : table.texts.size();
        for (qsizetype i = starts[p]; i < end; ++i) {
            painter.save();
            painter.translate(body.left(), 0);
            paintCells(painter, y, table.heights[i], table.texts[i], table.widths, &rows[i]);
            painter.restore();
            y += table.heights[i];
            painter.setPen(QPen(Qt::gray, mm(painter, 0.15)));
            painter.drawLine(QPointF(body.left(), y), QPointF(body.right(), y));
            painter.setPen(Qt::black);
        }
    }
    painter.end();
}
