// SPDX-License-Identifier: GPL-3.0-or-later
#include "classprint.h"

#include "charts.h"
#include "levels.h"
#include "paperflow.h"
#include "wording.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextOption>
#include <array>

namespace {
constexpr int kCells = kColumns + 1; // the columns of text, then the chart
constexpr int kRemarkColumn = columnIndex(Column::Remark);
constexpr double kPadMm = 1;      // left and right of a cell's text: room for this week's columns
constexpr double kRowPadMm = 0.6; // above and below: 30 pupils on one page
constexpr double kChartMm = 42;
constexpr double kRowMm = 4.8; // at least, so that the bars of the chart can be told apart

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
    // The entry past the last text column stays empty: the chart is drawn there.
    Texts texts;
    for (int column = 0; column < kColumns; ++column)
        texts[column] = cellText(row, static_cast<Column>(column));
    // References into the array, so the marks added below land in the texts returned.
    QString& level = texts[columnIndex(Column::Level)];
    QString& lastSeries = texts[columnIndex(Column::LastSeries)];
    // A row that could not be read keeps the text cellText gave for its level.
    if (row.readable)
        level = levelText(row.level);
    if (row.lastSeries.isValid())
        lastSeries = dayText(row.lastSeries);
    // Marks come after the replacements above, since assigning a new text would wipe a mark
    // already added.
    if (row.atTopLevel())
        addMark(level, kTopLevelMark);
    if (row.idleSince(today))
        addMark(lastSeries, kIdleMark);
    if (row.lastFiveAboveThreshold())
        addMark(texts[columnIndex(Column::Mean)], kStrongMark);
    return texts;
}

// A column of figures, right-aligned; its title word under word.
bool isFigure(int column) {
    return column > 0 && column < kRemarkColumn;
}

Texts titles() {
    Texts texts;
    for (int column = 0; column < kColumns; ++column) {
        const QString title = columnTitle(static_cast<Column>(column));
        texts[column] = isFigure(column) ? wordLines(title) : twoLines(title);
    }
    texts[kColumns] = twoLines(recentScoresTitle());
    return texts;
}

// Works on a copy of the font; the painter's own changes only where a caller sets it.
QFont boldFont(const QPainter& painter) {
    QFont bold = painter.font();
    bold.setBold(true);
    return bold;
}

double longestLine(const QFontMetricsF& metrics, const QString& text) {
    double widest = 0;
    for (const QString& line : text.split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// The width of a line as the painter lays it out, a mark in a fallback font included.
double lineWidth(QPainter& painter, const QString& text) {
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    return painter.boundingRect(QRectF(0, 0, 1e9, 1e9), text, option).width();
}

// Figures fit on one line, their titles word by word under each other so that this week's
// columns leave the remark its room; other titles on their two lines. The name and the remark share
// what is left, each on one line when they can, else in proportion to their lengths.
Widths columnWidths(QPainter& painter, const QList<Texts>& rows, double pageWidth) {
    const QFontMetricsF metrics(painter.font(), painter.device());
    const QFontMetricsF boldMetrics(boldFont(painter), painter.device());
    const double pad = 2 * mm(painter, kPadMm);
    const Texts heads = titles();
    Widths widths{};
    for (int column = 0; column < kColumns; ++column) {
        widths[column] = longestLine(boldMetrics, heads[column]);
        for (const Texts& texts : rows)
            widths[column] = std::max(widths[column], lineWidth(painter, texts[column]));
        widths[column] += pad;
    }
    widths[kColumns] =
        std::max(mm(painter, kChartMm), longestLine(boldMetrics, heads[kColumns]) + pad);
    double rest = pageWidth;
    for (int column = 1; column < kCells; ++column)
        rest -= column == kRemarkColumn ? 0 : widths[column];
    const double remark = widths[kRemarkColumn];
    if (widths[0] + remark > rest) {
        const double narrowest = metrics.horizontalAdvance(QStringLiteral("MMMMMMMM")) + pad;
        widths[0] =
            std::max(rest * widths[0] / (widths[0] + remark), std::min(narrowest, widths[0]));
    }
    widths[kRemarkColumn] = std::max(rest - widths[0], 0.0);
    return widths;
}

// Titles stand on their lines; a long name or remark breaks between words where it can; a
// figure and its mark never, so that the mark stays whole beside it.
QTextOption wrapping(bool title, int column, Qt::Alignment alignment = Qt::AlignLeft) {
    const bool wraps = column == columnIndex(Column::Name) || column == kRemarkColumn;
    QTextOption option(alignment | Qt::AlignTop);
    option.setWrapMode(!title && wraps ? QTextOption::WrapAtWordBoundaryOrAnywhere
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
    return height + 2 * mm(painter, kRowPadMm);
}

void paintCells(QPainter& painter, double y, double height, const Texts& texts,
                const Widths& widths, const PupilRow* row) {
    const double pad = mm(painter, kPadMm);
    const double rowPad = mm(painter, kRowPadMm);
    double x = 0;
    for (int column = 0; column < kCells; ++column) {
        const QRectF cell(x, y, widths[column], height);
        const bool figure = column > 0 && column < kRemarkColumn && row;
        if (column < kColumns || !row) {
            painter.drawText(cell.adjusted(pad, rowPad, -pad, -rowPad), texts[column],
                             wrapping(!row, column, figure ? Qt::AlignRight : Qt::AlignLeft));
        } else {
            paintRecentScores(painter, cell.adjusted(pad, rowPad, -pad, -rowPad), row->scores);
        }
        x = cell.right();
    }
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

} // namespace

void printClassTable(QPagedPaintDevice& device, const QList<PupilRow>& rows,
                     const PaperHeading& heading) {
    PaperFlow flow(device, QPageLayout::Landscape);
    if (!flow.active())
        return;
    QPainter& painter = flow.measure();
    QList<Texts> texts;
    for (const PupilRow& row : rows)
        texts.append(paperTexts(row, heading.printedOn));
    const Widths widths = columnWidths(painter, texts, flow.width());
    const double line = QFontMetricsF(painter.font(), painter.device()).height();
    flow.repeatOnEveryPage({line * 1.3, [](QPainter& on, const QRectF& area) {
                                on.drawText(area, Qt::AlignLeft | Qt::AlignTop, legend());
                            }});
    painter.save();
    painter.setFont(boldFont(painter));
    const double headHeight = rowHeight(painter, titles(), widths, true);
    painter.restore();
    flow.repeatOnEveryPage({headHeight, [widths](QPainter& on, const QRectF& area) {
                                on.save();
                                on.setFont(boldFont(on));
                                on.translate(area.left(), 0);
                                paintCells(on, area.top(), area.height(), titles(), widths,
                                           nullptr);
                                on.restore();
                                on.setPen(QPen(Qt::black, mm(on, 0.3)));
                                on.drawLine(area.bottomLeft(), area.bottomRight());
                            }});
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const double height =
            std::max(rowHeight(painter, texts[i], widths, false), mm(painter, kRowMm));
        flow.add(
            {height, [&row = rows[i], text = texts[i], widths](QPainter& on, const QRectF& area) {
                 on.save();
                 on.translate(area.left(), 0);
                 paintCells(on, area.top(), area.height(), text, widths, &row);
                 on.restore();
                 on.setPen(QPen(Qt::gray, mm(on, 0.15)));
                 on.drawLine(area.bottomLeft(), area.bottomRight());
             }});
    }
    flow.print(heading);
}
