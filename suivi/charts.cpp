#include "suivi/charts.h"

#include "core/classtable.h"
#include "core/levels.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {
constexpr int kPromotionLine = 21; // a series at or above it moves the pupil up
constexpr int kGridSide = 10;

const QColor kBar(0x4a, 0x7d, 0xb8);
const QColor kPromotedBar(0x2e, 0x8b, 0x57);
const QColor kThreshold(0xc0, 0x39, 0x2b);
const QColor kLevelSteps(0x33, 0x33, 0x33);

// The colour of a share of right answers: light green for all, dark red for none, with a
// lightness that falls with the share so that grey prints keep the order.
QColor shareColour(double share) {
    return QColor::fromHslF(static_cast<float>(share / 3.0), 0.55f,
                            static_cast<float>(0.35 + 0.5 * share));
}

void paintThreshold(QPainter& painter, const QRectF& area, int top) {
    const double y = area.bottom() - area.height() * kPromotionLine / top;
    painter.setPen(QPen(kThreshold, 1, Qt::DashLine));
    painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
}
} // namespace

void paintRecentScores(QPainter& painter, const QRectF& area, const QList<int>& scores) {
    const QList<int> recent = scores.mid(std::max<qsizetype>(0, scores.size() - kRecentScores));
    const int top = scoreAxis(recent).top;
    const double step = area.width() / kRecentScores;
    painter.save();
    painter.setPen(Qt::NoPen);
    for (qsizetype i = 0; i < recent.size(); ++i) {
        const double height = area.height() * std::max(recent[i], 0) / top;
        painter.setBrush(recent[i] >= kPromotionLine ? kPromotedBar : kBar);
        painter.drawRect(QRectF(area.left() + i * step, area.bottom() - height,
                                std::max(step - 1, 1.0), height));
    }
    paintThreshold(painter, area, top);
    painter.restore();
}

void paintSeriesChart(QPainter& painter, const QRectF& area, const PupilDetail& detail) {
    painter.save();
    const QFontMetricsF metrics(painter.font());
    const double axis = metrics.horizontalAdvance(QStringLiteral("000")) + 4;
    const double dateBand = metrics.horizontalAdvance(QStringLiteral("0000-00-00")) + 4;
    const QRectF plot(area.left() + axis, area.top() + metrics.height(), area.width() - 2 * axis,
                      area.height() - dateBand - metrics.height());
    QList<int> scores;
    for (const SeriesScore& series : detail.series)
        scores.append(series.score);
    const ScoreAxis scoreMarks = scoreAxis(scores);
    const int top = scoreMarks.top;

    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
    for (qint64 mark = 0; mark <= top; mark += scoreMarks.step) {
        const double y = plot.bottom() - plot.height() * mark / top;
        painter.drawText(QRectF(area.left(), y - metrics.height() / 2, axis - 4, metrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(mark));
    }
    painter.drawText(QRectF(area.left(), area.top(), area.width(), metrics.height()), Qt::AlignLeft,
                     QStringLiteral("points"));
    painter.drawText(QRectF(area.left(), area.top(), area.width(), metrics.height()),
                     Qt::AlignRight, QStringLiteral("niveau"));

    const qsizetype count = std::max<qsizetype>(scores.size(), 1);
    const double step = plot.width() / count;
    painter.setPen(Qt::NoPen);
    for (qsizetype i = 0; i < scores.size(); ++i) {
        const double height = plot.height() * std::max(scores[i], 0) / top;
        painter.setBrush(scores[i] >= kPromotionLine ? kPromotedBar : kBar);
        painter.drawRect(QRectF(plot.left() + i * step, plot.bottom() - height,
                                std::max(step * 0.8, 1.0), height));
    }
    paintThreshold(painter, plot, top);

    // The levels as steps against the right-hand axis, 1 to 12.
    const auto levelY = [&](int level) {
        return plot.bottom() - plot.height() * std::clamp(level, 0, kTopLevel) / kTopLevel;
    };
    QPainterPath steps;
    for (qsizetype i = 0; i < detail.series.size(); ++i) {
        const double y = levelY(detail.series[i].level);
        const QPointF start(plot.left() + i * step, y);
        if (i == 0)
            steps.moveTo(start);
        else
            steps.lineTo(start);
        steps.lineTo(start.x() + step, y);
    }
    painter.setPen(QPen(kLevelSteps, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(steps);
    for (int level = 1; level <= kTopLevel; level += level < 2 ? 1 : 2) {
        const double y = levelY(level);
        painter.drawText(QRectF(plot.right() + 4, y - metrics.height() / 2, axis, metrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, QString::number(level));
    }

    // A day under its series where there is room since the last one written.
    painter.setPen(Qt::black);
    double free = plot.left();
    for (qsizetype i = 0; i < detail.days.size(); ++i) {
        const double x = plot.left() + (i + 0.5) * step;
        if (detail.days[i].isNull() || x < free)
            continue;
        painter.save();
        painter.translate(x + metrics.ascent() / 2, plot.bottom() + 4);
        painter.rotate(90);
        painter.drawText(QPointF(0, 0), detail.days[i].toString(Qt::ISODate));
        painter.restore();
        free = x + metrics.height() * 1.2;
    }
    painter.restore();
}

void paintQuantityGrid(QPainter& painter, const QRectF& area, const PupilDetail& detail) {
    painter.save();
    const double side = std::min(area.width(), area.height()) / kGridSide;
    const std::optional<LevelRow> current = levelRow(std::clamp(detail.level, 1, kTopLevel));
    QFont small = painter.font();
    small.setPointSizeF(small.pointSizeF() * 0.75);
    for (int n = 0; n < kQuantities; ++n) {
        const QRectF cell(area.left() + (n % kGridSide) * side, area.top() + (n / kGridSide) * side,
                          side, side);
        const QuantityCell& quantity = detail.grid[n];
        painter.setPen(QPen(Qt::gray, 0.5));
        painter.setBrush(quantity.shown == 0
                             ? QBrush(Qt::white)
                             : QBrush(shareColour(double(quantity.right) / quantity.shown)));
        painter.drawRect(cell);
        painter.setPen(Qt::black);
        painter.setFont(small);
        painter.drawText(cell.adjusted(2, 1, -2, -1), Qt::AlignLeft | Qt::AlignTop,
                         QString::number(n));
        if (quantity.medianMs >= 0) {
            painter.drawText(cell.adjusted(2, 1, -2, -1), Qt::AlignRight | Qt::AlignBottom,
                             tenthsText((quantity.medianMs + 50) / 100));
        }
        if (current && detail.readable && n >= current->mini && n <= current->maxi) {
            painter.setPen(QPen(Qt::black, 2.5));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(cell.adjusted(1.5, 1.5, -1.5, -1.5));
        }
    }
    painter.restore();
}
