// SPDX-License-Identifier: GPL-3.0-or-later
#include "pupilpageview.h"

#include "pages.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace {
constexpr int kGridSide = 10;
}

PupilPageView::PupilPageView(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    setMinimumSize(700, 600);
}

void PupilPageView::setDetail(PupilDetail detail) {
    shown = std::move(detail);
    update();
}

QString PupilPageView::tipAt(const QPointF& point) const {
    if (!grid.contains(point))
        return {};
    const double side = grid.width() / kGridSide;
    const int column = std::min(static_cast<int>((point.x() - grid.left()) / side), kGridSide - 1);
    const int row = std::min(static_cast<int>((point.y() - grid.top()) / side), kGridSide - 1);
    const int quantity = row * kGridSide + column;
    return quantityTip(quantity, shown.grid[quantity]);
}

bool PupilPageView::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QString tip = tipAt(help->pos());
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), tip, this);
    return true;
}

void PupilPageView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    grid = paintPupilPage(painter, QRectF(rect()).adjusted(16, 12, -16, -12), shown);
}
