// SPDX-License-Identifier: GPL-3.0-or-later
#include "levelsview.h"

#include "levels.h"
#include "wording.h"

#include <QPainter>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <algorithm>

namespace {
const QColor kBar(0x4a, 0x7d, 0xb8);
constexpr double kChartShare = 0.6; // of the height, the rest for the blocked pupils
} // namespace

LevelsView::LevelsView(QWidget* parent) : QWidget(parent), blocked(new QPlainTextEdit) {
    // The layout holds only the blocked pupils' text. The stretch above it, 6 parts to the text's
    // 4, keeps the upper share of the widget empty, and paintEvent draws the bars there. Both
    // sides use kChartShare, so changing it moves the chart and the text together.
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    blocked->setReadOnly(true);
    blocked->setFrameShape(QFrame::NoFrame);
    auto* layout = new QVBoxLayout(this);
    layout->addStretch(static_cast<int>(kChartShare * 10));
    layout->addWidget(blocked, static_cast<int>((1 - kChartShare) * 10));
}

void LevelsView::setRows(const QList<PupilRow>& rows) {
    // The figures are replaced before update() is called, since paintEvent works from them alone
    // and never sees the rows.
    shown = levelStats(rows);
    QStringList lines;
    for (const PupilRow& row : rows) {
        const QString text = blockedText(row);
        if (!text.isEmpty())
            lines.append(row.name + QStringLiteral(" : ") + text);
    }
    blocked->setPlainText(
        lines.isEmpty() ? QStringLiteral("Aucun élève bloqué (%1 séries ou plus au même niveau).")
                              .arg(kBlockedSeries)
                        : QStringLiteral("Élèves bloqués :\n") + lines.join(u'\n'));
    update();
}

QString LevelsView::blockedList() const {
    return blocked->toPlainText();
}

void LevelsView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFontMetricsF metrics(painter.font());
    const QRectF area = QRectF(rect()).adjusted(16, 12, -16, 0);
    // Two text lines come off the chart's height: one and a half stand above the first bar for the
    // title, and the last half keeps the bottom bar clear of the text below.
    const double height = area.height() * kChartShare - metrics.height() * 2;
    // Levels 1 to 12, then those who passed level 12 in a bar of their own.
    const int bars = kTopLevel + 1;
    const QString pastTopLabel = QStringLiteral("Niveau ") + levelText(kTopLevel + 1);
    const double labels = metrics.horizontalAdvance(pastTopLabel) + 8;
    const double row = height / bars;
    // The fullest bar sets the scale: with 10 pupils there, a level holding 5 gets half of
    // barWidth. The 1 keeps the division below from dividing by zero when every count is zero.
    const int most =
        std::max({1, *std::max_element(shown.pupils.begin(), shown.pupils.end()), shown.pastTop});
    const double barWidth = (area.width() - labels) * 0.4;
    painter.drawText(QRectF(area.left(), area.top(), area.width(), metrics.height()),
                     QStringLiteral("Élèves par niveau, et séries qu'il a fallu à la classe "
                                    "(médiane) pour passer chaque niveau"));
    for (int bar = 1; bar <= bars; ++bar) {
        const bool pastTop = bar > kTopLevel;
        // The last bar has its own count, so the per-level lists are read only at 1 to kTopLevel.
        const int pupils = pastTop ? shown.pastTop : shown.pupils[bar];
        const double y = area.top() + metrics.height() * 1.5 + (bar - 1) * row;
        const QRectF line(area.left(), y, area.width(), row);
        painter.setPen(Qt::black);
        painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                         pastTop ? pastTopLabel : QStringLiteral("Niveau %1").arg(bar));
        const double width = barWidth * pupils / most;
        painter.fillRect(QRectF(area.left() + labels, y + row * 0.15, width, row * 0.7), kBar);
        QString text = countText(pupils, QStringLiteral("élève"), QStringLiteral("élèves"));
        // A median is written only for a level that somebody passed; a level without any shows its
        // head count alone.
        if (!pastTop && shown.passedBy[bar] > 0)
            text += QStringLiteral(" ; passé en %1 (médiane de %2)")
                        .arg(medianSeriesText(shown.medianSeriesTenths[bar]),
                             countText(shown.passedBy[bar], QStringLiteral("élève"),
                                       QStringLiteral("élèves")));
        painter.drawText(QRectF(area.left() + labels + width + 6, y, area.width(), row),
                         Qt::AlignLeft | Qt::AlignVCenter, text);
    }
}
