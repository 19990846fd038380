// SPDX-License-Identifier: GPL-3.0-or-later
#include "gauge.h"

#include <QAccessible>

#include <QPainter>

namespace {
const QColor kFrame(0x00, 0x80, 0x00);
const QColor kFillOutline(0xFF, 0x00, 0x00);
const QColor kFill(0x00, 0xFF, 0x00);
constexpr int kFrameWidth = 2; // the inner half of a 3-pixel pen on the surface's edge
constexpr int kFillMargin = 2;

// The rectangle between two corners in either order, right and bottom edges excluded.
QRect between(QPoint a, QPoint b) {
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()) - 1, std::max(a.y(), b.y()) - 1));
}
} // namespace

void Gauge::paintGauge(QPainter& painter, int percent) const {
    const int w = width();
    const int h = height();
    painter.fillRect(QRect(0, 0, w, h), kFrame);
    painter.fillRect(QRect(kFrameWidth, kFrameWidth, w - 2 * kFrameWidth, h - 2 * kFrameWidth),
                     background_);

    const int top = h + 2 - (percent * h) / 100;
    const QRect fill = between(QPoint(kFillMargin, top), QPoint(w - kFillMargin, h - kFillMargin));
    painter.fillRect(fill, kFillOutline);
    // An empty fill (1 %) has no inside; Qt would turn the inverted rectangle round and paint it.
    if (const QRect inside = fill.adjusted(1, 1, -1, -1); inside.isValid())
        painter.fillRect(inside, kFill);

    if (!number_)
        return;
    const QString text = QString::number(*number_);
    painter.setFont(font());
    const QFontMetrics metrics = painter.fontMetrics();
    const int x = (w - metrics.horizontalAdvance(text)) / 2;
    const int y = (h - metrics.height()) / 2;
    painter.setPen(Qt::black);
    painter.drawText(x, y + metrics.ascent(), text);
}

Gauge::Gauge(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Gauge::setBackground(const QColor& colour) {
    background_ = colour;
    update();
}

void Gauge::showProgress(int percent) {
    percent_ = percent;
    number_.reset();
    update();
}

void Gauge::showNumber(int number) {
    number_ = number;
    update();
    QAccessibleValueChangeEvent changed(this, number);
    QAccessible::updateAccessibility(&changed);
}

void Gauge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (percent_)
        paintGauge(painter, *percent_);
    else
        painter.fillRect(rect(), background_);
}
