// SPDX-License-Identifier: GPL-3.0-or-later
#include "speedchart.h"

#include "pages.h"
#include "paperframe.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <array>

namespace {
// Draws the speed part of a page or panel: a title, sentences, a chart with one line per range of
// quantities and, on request, the rule of measurement in smaller type. Each piece is written at
// the top of the area, which moves down for the next. The height function adds up the same pieces
// without painting them, so a caller can reserve room beforehand; a change to one of the two must
// be made in the other. Sizes in millimetres are converted through the painter, so they hold on
// screen and paper alike.
constexpr double kLineMm = 0.5;
constexpr double kMarkMm = 1.6;
// Keeps the scale from shrinking under 3 seconds, so that small differences between quick months
// do not look large.
constexpr int kLeastTopSeconds = 3;
constexpr double kLeastChartMm = 20; // a lower chart cannot be read
const QString kTitle = QStringLiteral("Vitesse de reconnaissance");

struct RangeStyle {
    QColor colour;
    Qt::PenStyle dash;
};
// Dark enough to print as distinct greys, and told apart by dash and mark without them.
const std::array<RangeStyle, kSpeedRanges> kStyles{{{QColor(0x1f, 0x3a, 0x93), Qt::SolidLine},
                                                    {QColor(0xb3, 0x4a, 0x00), Qt::DashLine},
                                                    {QColor(0x20, 0x20, 0x20), Qt::DotLine}}};

// A filled circle, an open square, a filled triangle.
void paintMark(QPainter& painter, int range, const QPointF& at, double size) {
    // The marks get their own thin solid pen; saving and restoring gives the caller back its
    // dashed one.
    painter.save();
    painter.setPen(QPen(kStyles[range].colour, mm(painter, 0.3)));
    painter.setBrush(range == 1 ? QBrush(Qt::white) : QBrush(kStyles[range].colour));
    const double h = size / 2;
    if (range == 0)
        painter.drawEllipse(at, h, h);
    else if (range == 1)
        painter.drawRect(QRectF(at.x() - h, at.y() - h, size, size));
    else
        painter.drawPolygon(QPolygonF({QPointF(at.x(), at.y() - h), QPointF(at.x() - h, at.y() + h),
                                       QPointF(at.x() + h, at.y() + h)}));
    painter.restore();
}

// Rounds the slowest median up to whole seconds: 3200 ms gives 4, while 2100 ms gives 3. Months
// without a figure hold a negative value, which never exceeds the starting 0.
int topSeconds(const SpeedTrend& trend) {
    int slowest = 0;
    for (const SpeedMonth& month : trend.months)
        slowest = std::max(slowest, *std::ranges::max_element(month.medianMs));
    return std::max(kLeastTopSeconds, (slowest + 999) / 1000);
}

// The subject comes in lower case and the capital is set on the joined text, so "la classe " opens
// a sentence as "La classe ".
QStringList sentencesOf(const SpeedTrend& trend, const QString& subject) {
    QStringList lines;
    for (const QString& sentence : speedSentences(trend)) {
        const QString text = subject + sentence;
        lines.append(text.left(1).toUpper() + text.mid(1) + u'.');
    }
    return lines;
}
} // namespace

void paintSpeedChart(QPainter& painter, const QRectF& area, const SpeedTrend& trend) {
    if (trend.isEmpty())
        return;
    painter.save();
    const QFontMetricsF metrics(painter.font(), painter.device());
    // Wide enough for two-digit seconds, whatever the font.
    const double axis = metrics.horizontalAdvance(QStringLiteral("00 s")) + mm(painter, 1.5);
    const double legend = metrics.height() * 1.4;
    // Of the two text heights taken off, half a line lies above the plot, for the top label
    // centred on its mark, and one and a half below, for the months.
    const QRectF plot(area.left() + axis, area.top() + legend + metrics.height() / 2,
                      area.width() - axis - mm(painter, 2),
                      area.height() - legend - metrics.height() * 2);
    const int top = topSeconds(trend);
    // Wider steps keep the labels apart: every second up to 6, every 2 up to 12, then every 5. The
    // top itself may go without a label: a top of 7 shows 0, 2, 4 and 6.
    const int step = top <= 6 ? 1 : top <= 12 ? 2 : 5;
    painter.setPen(QPen(Qt::black, mm(painter, 0.2)));
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
    for (int second = 0; second <= top; second += step) {
        const double y = plot.bottom() - plot.height() * second / top;
        painter.drawText(
            QRectF(area.left(), y - metrics.height() / 2, axis - mm(painter, 1), metrics.height()),
            Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("%1 s").arg(second));
    }
    const auto count = trend.months.size();
    const double slot = plot.width() / count;
    // Each month sits in the middle of its slot: 4 months over a width of 200 fall at 25, 75, 125
    // and 175.
    const auto xOf = [&](qsizetype i) { return plot.left() + slot * (i + 0.5); };
    for (qsizetype i = 0; i < count; ++i)
        painter.drawText(QRectF(xOf(i) - slot / 2, plot.bottom() + 2, slot, metrics.height()),
                         Qt::AlignHCenter | Qt::AlignTop, speedMonthMark(trend, trend.months[i]));
    const double markSize = mm(painter, kMarkMm);
    for (int range = 0; range < kSpeedRanges; ++range) {
        QPen pen(kStyles[range].colour, mm(painter, kLineMm), kStyles[range].dash, Qt::FlatCap);
        painter.setPen(pen);
        QPointF previous;
        bool joined = false; // a month without a figure breaks the line
        for (qsizetype i = 0; i < count; ++i) {
            const int ms = trend.months[i].medianMs[range];
            // A negative median stands for no figure. A month between two such gaps gets its mark
            // but no line.
            if (ms < 0) {
                joined = false;
                continue;
            }
            // The scale is in seconds and the medians in milliseconds: with a top of 3, a median
            // of 1500 ms lies halfway up.
            const QPointF at(xOf(i), plot.bottom() - plot.height() * ms / (top * 1000.0));
            if (joined) {
                painter.setPen(pen);
                painter.drawLine(previous, at);
            }
            paintMark(painter, range, at, markSize);
            previous = at;
            joined = true;
        }
    }
    // The legend over the plot: each range's mark, dash and words.
    double x = area.left();
    const double y = area.top() + legend / 2;
    for (int range = 0; range < kSpeedRanges; ++range) {
        const double sample = mm(painter, 6);
        painter.setPen(
            QPen(kStyles[range].colour, mm(painter, kLineMm), kStyles[range].dash, Qt::FlatCap));
        painter.drawLine(QPointF(x, y), QPointF(x + sample, y));
        paintMark(painter, range, QPointF(x + sample / 2, y), markSize);
        const QString words = speedRangeText(range);
        painter.setPen(Qt::black);
        const double width = metrics.horizontalAdvance(words);
        painter.drawText(QRectF(x + sample + mm(painter, 1), y - metrics.height() / 2, width + 2,
                                metrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, words);
        // Each entry starts after the measured width of the one before, so the words may change
        // length without overlapping.
        x += sample + width + mm(painter, 3);
    }
    painter.restore();
}

void paintSpeedPart(QPainter& painter, QRectF& area, const SpeedTrend& trend,
                    const QString& subject, double chartHeight, bool withRule) {
    if (trend.isEmpty())
        return;
    writeLine(painter, area, kTitle, true);
    for (const QString& line : sentencesOf(trend, subject))
        writeLine(painter, area, line);
    // Too little room left for a chart that can be read: the sentences say it.
    const double height = std::min(chartHeight, area.height());
    if (height >= mm(painter, kLeastChartMm)) {
        paintSpeedChart(painter, QRectF(area.left(), area.top(), area.width(), height), trend);
        area.setTop(area.top() + height);
    }
    if (!withRule)
        return;
    QFont small = painter.font();
    small.setPointSizeF(std::max(small.pointSizeF() * 0.85, kLeastPoints));
    painter.save();
    painter.setFont(small);
    writeLine(painter, area, speedRuleText());
    painter.restore();
}

double speedPartHeight(QPainter& painter, double width, const SpeedTrend& trend,
                       const QString& subject, double chartHeight, bool withRule) {
    if (trend.isEmpty())
        return 0;
    // Counts the chart at its full height, so an area of the returned height lets paintSpeedPart
    // draw it unshrunk.
    double height = lineHeight(painter, width, kTitle, true) + chartHeight;
    for (const QString& line : sentencesOf(trend, subject))
        height += lineHeight(painter, width, line);
    if (!withRule)
        return height;
    QFont small = painter.font();
    // Must shrink the font as paintSpeedPart does: at another size the rule could wrap onto a
    // different number of lines and the height would be wrong.
    small.setPointSizeF(std::max(small.pointSizeF() * 0.85, kLeastPoints));
    painter.save();
    painter.setFont(small);
    height += lineHeight(painter, width, speedRuleText());
    painter.restore();
    return height;
}
