// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts.h"

#include "levels.h"
#include "levelsetting.h"
#include "paperframe.h"
#include "wording.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>

namespace {
constexpr int kGridSide = 10;
constexpr double kFrameMm = 0.6;   // the current level's frames: visible on paper
constexpr double kCellPadMm = 0.6; // between a cell's side and its texts: 2 pixels on screen

const QColor kBar(0x4a, 0x7d, 0xb8);
const QColor kPromotedBar(0x1b, 0x5e,
                          0x20);   // darker than kBar, so that grey prints tell them apart
constexpr double kOutlineMm = 0.2; // around the bars of the series that moved up
constexpr double kThresholdMm = 0.35;
const QColor kThreshold(0xc0, 0x39, 0x2b);
const QColor kLevelSteps(0x33, 0x33, 0x33);
constexpr double kNoteMm = 0.3;

// The teacher's changes of the level: a dotted line before the first series played after the
// day of the change, numbered above the plot where no bar reaches, and its words under the chart
// with that number.
void paintLevelNotes(QPainter& painter, const QRectF& plot, double step, const QRectF& list,
                     const PupilDetail& detail) {
    const QFontMetricsF metrics(painter.font(), painter.device());
    // Changes on the same line share its label: "1, 2".
    QList<std::pair<double, QString>> labels;
    for (qsizetype i = 0; i < detail.levelNotes.size(); ++i) {
        const LevelNote& note = detail.levelNotes[i];
        const auto after = std::ranges::find_if(detail.series, [&](const PlayedSeries& series) {
            return !series.day.isNull() && series.day > note.at.date();
        });
        const double x = plot.left() + (after - detail.series.begin()) * step;
        const QString number = QString::number(i + 1);
        if (!labels.isEmpty() && labels.last().first == x)
            labels.last().second += QStringLiteral(", ") + number;
        else
            labels.append({x, number});
        painter.setPen(Qt::black);
        painter.drawText(
            QRectF(list.left(), list.top() + i * metrics.height(), list.width(), metrics.height()),
            Qt::AlignLeft | Qt::AlignVCenter, number + QStringLiteral(" : ") + levelNoteText(note));
    }
    // Each label over its line, above the plot, after the one before.
    double free = plot.left();
    for (const auto& [x, numbers] : labels) {
        painter.setPen(QPen(Qt::black, mm(painter, kNoteMm), Qt::DotLine, Qt::FlatCap));
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        const double width = metrics.horizontalAdvance(numbers) + 4;
        const double left =
            std::max(std::clamp(x - width / 2, plot.left(), plot.right() - width), free);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(left, plot.top() - metrics.height() * 1.1, width, metrics.height()),
                         Qt::AlignCenter, numbers);
        free = left + width + metrics.horizontalAdvance(u' ');
    }
}

// The shade of each class of share of right answers, dark red to light green; their greys
// (about 42, 76, 110, 147, 180 and 224) stay apart from each other and from the white of a
// cell never answered, on screen and in grey prints.
const std::array<QColor, kShareClasses> kShareShades = {
    QColor(0x5c, 0x10, 0x10), QColor(0x9a, 0x2a, 0x10), QColor(0xc0, 0x50, 0x1a),
    QColor(0xd0, 0x8a, 0x2a), QColor(0xa6, 0xd4, 0x6e), QColor(0xd4, 0xf0, 0xc6)};

// Below this grey, white text stands out more than black: the darkest shares, on screen and on
// paper.
constexpr int kDarkGrey = 118;

QColor textOn(const QColor& fill) {
    return qGray(fill.rgb()) < kDarkGrey ? Qt::white : Qt::black;
}

double thresholdY(const QRectF& area, int top) {
    return area.bottom() - area.height() * kPromotionScore / top;
}

// A series the results file does not hold: an open triangle on the axis under its bar.
void paintUnrecordedMark(QPainter& painter, const QRectF& bar) {
    const double side = std::clamp(bar.width(), mm(painter, 1.2), mm(painter, 2.4));
    const QPointF tip(bar.center().x(), bar.bottom() - side);
    painter.save();
    painter.setPen(QPen(Qt::black, mm(painter, 0.2)));
    painter.setBrush(Qt::white);
    painter.drawPolygon(QPolygonF({tip, QPointF(tip.x() - side / 2, bar.bottom()),
                                   QPointF(tip.x() + side / 2, bar.bottom())}));
    painter.restore();
}

// Dashes sized in millimetres: a one-unit pen on a 1200 dpi page prints as a solid hairline.
void paintThreshold(QPainter& painter, const QRectF& area, int top) {
    const double y = thresholdY(area, top);
    painter.setPen(QPen(kThreshold, mm(painter, kThresholdMm), Qt::DashLine, Qt::FlatCap));
    painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
}

// What the promotion line is, in the middle of the chart's title line, away from both axes: a
// piece of the line and its words.
void paintThresholdKey(QPainter& painter, const QRectF& line) {
    const QFontMetricsF metrics(painter.font(), painter.device());
    const QString words = QStringLiteral("%1 points : niveau suivant").arg(kPromotionScore);
    const double sample = mm(painter, 6);
    const double gap = metrics.horizontalAdvance(u' ');
    const double left = line.center().x() - (sample + gap + metrics.horizontalAdvance(words)) / 2;
    const double y = line.center().y();
    painter.save();
    painter.setPen(QPen(kThreshold, mm(painter, kThresholdMm), Qt::DashLine, Qt::FlatCap));
    painter.drawLine(QPointF(left, y), QPointF(left + sample, y));
    painter.setPen(Qt::black);
    painter.drawText(QRectF(left + sample + gap, line.top(), line.width(), line.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, words);
    painter.restore();
}

// The bars of the scores, outlined when the series moved the pupil up: they differ by more than
// their colour. Those of one look go in one call: a school year's 300 bars, each setting the
// PDF's state, took most of a parents' page's time.
void paintBars(QPainter& painter, const QList<QRectF>& bars, const QList<int>& scores) {
    for (const bool promoted : {false, true}) {
        QList<QRectF> same;
        for (qsizetype i = 0; i < bars.size(); ++i) {
            if (promotes(scores[i]) == promoted)
                same.append(bars[i]);
        }
        if (same.isEmpty())
            continue;
        painter.setBrush(promoted ? kPromotedBar : kBar);
        painter.setPen(promoted ? QPen(Qt::black, mm(painter, kOutlineMm)) : QPen(Qt::NoPen));
        painter.drawRects(same.constData(), static_cast<int>(same.size()));
    }
}
} // namespace

void paintRecentScores(QPainter& painter, const QRectF& area, const QList<int>& scores) {
    const QList<int> recent = scores.mid(std::max<qsizetype>(0, scores.size() - kRecentScores));
    const int top = scoreAxis(recent).top;
    const double step = area.width() / kRecentScores;
    painter.save();
    QList<QRectF> bars;
    for (qsizetype i = 0; i < recent.size(); ++i) {
        const double height = area.height() * std::max(recent[i], 0) / top;
        bars.append(QRectF(area.left() + i * step, area.bottom() - height, step * 0.8, height));
    }
    paintBars(painter, bars, recent);
    paintThreshold(painter, area, top);
    painter.restore();
}

double seriesChartNotesHeight(QPainter& painter, const PupilDetail& detail) {
    const QFontMetricsF metrics(painter.font(), painter.device());
    return detail.levelNotes.isEmpty() ? 0 : (detail.levelNotes.size() + 0.5) * metrics.height();
}

void paintSeriesChart(QPainter& painter, const QRectF& area, const PupilDetail& detail) {
    painter.save();
    const QFontMetricsF metrics(painter.font(), painter.device());
    const double axis = metrics.horizontalAdvance(QStringLiteral("000")) + 4;
    const double dateBand = metrics.horizontalAdvance(QStringLiteral("00/00/0000")) + 4;
    // The axes' titles over the plot, with room for the half of the top mark's figure, and for
    // the numbers of the level's changes.
    const bool notes = !detail.levelNotes.isEmpty();
    const double titles = metrics.height() * (notes ? 2.7 : 1.6);
    const double notesHeight = seriesChartNotesHeight(painter, detail);
    const QRectF plot(area.left() + axis, area.top() + titles, area.width() - 2 * axis,
                      area.height() - dateBand - titles - notesHeight);
    QList<int> scores;
    for (const PlayedSeries& series : detail.series)
        scores.append(series.score);
    const ScoreAxis scoreMarks = scoreAxis(scores);
    const int top = scoreMarks.top;

    painter.setPen(QPen(Qt::black, mm(painter, 0.2)));
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
    for (qint64 mark = 0; mark <= top; mark += scoreMarks.step) {
        const double y = plot.bottom() - plot.height() * mark / top;
        painter.drawText(QRectF(area.left(), y - metrics.height() / 2, axis - 4, metrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(mark));
    }
    const QRectF titleLine(area.left(), area.top(), area.width(), metrics.height());
    painter.drawText(titleLine, Qt::AlignLeft, QStringLiteral("points"));
    painter.drawText(titleLine, Qt::AlignRight, QStringLiteral("niveau"));
    paintThresholdKey(painter, titleLine);

    // One width for every bar: a lone series as wide as one of twenty.
    const qsizetype count = std::max<qsizetype>(scores.size(), kRecentScores);
    const double step = plot.width() / count;
    const double barWidth = std::max(step * 0.8, 1.0);
    QList<QRectF> bars;
    for (qsizetype i = 0; i < scores.size(); ++i) {
        const double height = plot.height() * std::max(scores[i], 0) / top;
        bars.append(QRectF(plot.left() + i * step, plot.bottom() - height, barWidth, height));
    }
    paintBars(painter, bars, scores);
    // Only a series without a right answer is missing from the results file by design; one
    // whose line is damaged has its bar and the remark.
    for (qsizetype i = 0; i < scores.size(); ++i) {
        if (!detail.series[i].recorded && scores[i] == 0)
            paintUnrecordedMark(painter, bars[i]);
    }
    paintThreshold(painter, plot, top);

    // The levels as steps against the right-hand axis, 1 to 12.
    const auto levelY = [&](int level) {
        return plot.bottom() - plot.height() * std::clamp(level, 0, kTopLevel) / kTopLevel;
    };
    // A corner only where the level changes: a school year's series at one level are one
    // segment, not hundreds the PDF writes and compresses.
    QPainterPath steps;
    for (qsizetype i = 0; i < detail.series.size(); ++i) {
        const double y = levelY(detail.series[i].level);
        const QPointF start(plot.left() + i * step, y);
        if (i == 0) {
            steps.moveTo(start);
        } else if (y != steps.currentPosition().y()) {
            steps.lineTo(start);
        } else {
            steps.setElementPositionAt(steps.elementCount() - 1, start.x() + step, y);
            continue;
        }
        steps.lineTo(start.x() + step, y);
    }
    painter.setPen(QPen(kLevelSteps, mm(painter, 0.5)));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(steps);
    for (int level = 1; level <= kTopLevel; level += level < 2 ? 1 : 2) {
        const double y = levelY(level);
        painter.drawText(QRectF(plot.right() + 4, y - metrics.height() / 2, axis, metrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, QString::number(level));
    }

    paintLevelNotes(painter, plot, step,
                    QRectF(area.left(), area.bottom() - notesHeight + metrics.height() / 2,
                           area.width(), notesHeight),
                    detail);

    // A day under its series where there is room since the last one written.
    painter.setPen(Qt::black);
    // Turned a quarter clockwise once for all the days: a turn per day cost a page its time.
    // There x runs down the page and y leftwards.
    painter.translate(plot.left(), plot.bottom() + 4);
    painter.rotate(90);
    double free = plot.left();
    for (qsizetype i = 0; i < detail.series.size(); ++i) {
        const QDate day = detail.series[i].day;
        const double x = plot.left() + i * step + barWidth / 2;
        if (day.isNull() || x < free)
            continue;
        // The letters stand on the right of their baseline: half their height left of the
        // bar's middle centres them under it.
        painter.drawText(QPointF(0, plot.left() - (x - metrics.ascent() / 2)), dayText(day));
        free = x + metrics.height() * 1.2;
    }
    painter.restore();
}

QColor shareShade(int right, int answered) {
    return kShareShades[static_cast<size_t>(shareClass(right, answered))];
}

namespace {
// The legend's swatches in rows as wide as area; painted only when paint is set. Returns the
// height used.
double layShareLegend(QPainter& painter, const QRectF& area, bool paint) {
    const QFontMetricsF metrics(painter.font(), painter.device());
    const double side = metrics.height();
    const double gap = side * 0.6;
    double x = area.left();
    double y = area.top();
    painter.save();
    for (int shade = 0; shade <= kShareClasses; ++shade) {
        const bool never = shade == kShareClasses;
        const QString text = never ? QStringLiteral("jamais répondue") : shareClassText(shade);
        const double width = side + gap / 2 + metrics.horizontalAdvance(text) + gap;
        if (x > area.left() && x + width > area.right()) {
            x = area.left();
            y += side * 1.4;
        }
        if (paint) {
            painter.setPen(QPen(Qt::gray, mm(painter, 0.1)));
            painter.setBrush(never ? QColor(Qt::white) : kShareShades[static_cast<size_t>(shade)]);
            painter.drawRect(QRectF(x, y, side, side));
            painter.setPen(Qt::black);
            painter.drawText(QRectF(x + side + gap / 2, y, width, side),
                             Qt::AlignLeft | Qt::AlignVCenter, text);
        }
        x += width;
    }
    painter.restore();
    return y + side - area.top();
}
} // namespace

double paintShareLegend(QPainter& painter, const QRectF& area) {
    return layShareLegend(painter, area, true);
}

double shareLegendHeight(QPainter& painter, double width) {
    return layShareLegend(painter, QRectF(0, 0, width, 0), false);
}

void paintQuantityGrid(QPainter& painter, const QRectF& area, const PupilDetail& detail,
                       const QStringList& marks) {
    painter.save();
    const double side = std::min(area.width(), area.height()) / kGridSide;
    const std::optional<LevelRow> current = levelRow(std::clamp(detail.level, 1, kTopLevel));
    QFont small = painter.font();
    // Smaller than the page's type, never below what reads on paper.
    small.setPointSizeF(std::max(small.pointSizeF() * 0.75, kLeastPoints));
    QFont bold = small;
    bold.setBold(true);
    for (int n = 0; n < kQuantities; ++n) {
        const QRectF cell(area.left() + (n % kGridSide) * side, area.top() + (n / kGridSide) * side,
                          side, side);
        const QuantityCell& quantity = detail.grid[n];
        // A zero in front ("07") is read right, written wrong: no misreading.
        const QColor fill = quantity.answered == 0
                                ? QColor(Qt::white)
                                : shareShade(readRight(quantity, n), quantity.answered);
        painter.setPen(QPen(Qt::gray, mm(painter, 0.1)));
        painter.setBrush(fill);
        painter.drawRect(cell);
        if (quantity.answered > 0 && quantity.answered < kFewAnswers) {
            painter.setPen(QPen(textOn(fill), mm(painter, 0.2), Qt::DotLine));
            painter.setBrush(Qt::NoBrush);
            const double inset = side * 0.12;
            painter.drawRect(cell.adjusted(inset, inset, -inset, -inset));
        }
        painter.setPen(textOn(fill));
        painter.setFont(small);
        const double pad = mm(painter, kCellPadMm);
        const QRectF inside = cell.adjusted(pad, pad / 2, -pad, -pad / 2);
        painter.drawText(inside, Qt::AlignLeft | Qt::AlignTop, QString::number(n));
        if (quantity.medianMs >= 0) {
            painter.drawText(inside, Qt::AlignRight | Qt::AlignBottom,
                             tenthsText((quantity.medianMs + 50) / 100));
        }
        if (n < marks.size()) {
            painter.setFont(bold);
            painter.drawText(inside, Qt::AlignLeft | Qt::AlignBottom, marks[n]);
        }
        if (current && detail.readable && n >= current->mini && n <= current->maxi) {
            painter.setPen(QPen(Qt::black, mm(painter, kFrameMm)));
            painter.setBrush(Qt::NoBrush);
            const double inset = mm(painter, kFrameMm) / 2;
            painter.drawRect(cell.adjusted(inset, inset, -inset, -inset));
        }
    }
    painter.restore();
}
