// SPDX-License-Identifier: GPL-3.0-or-later
#include "pupilpageview.h"

#include "pages.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace {
// Paints a pupil's page in a widget and answers tooltips over its grid. Painting drives the rest:
// paintEvent records where the grid landed, which tipAt() later relies on, and sets the minimum
// height the page needs.
constexpr int kGridSide = 10;
constexpr int kLeastHeight = 600; // the page is laid out at least this high
constexpr QMargins kMargins(16, 12, 16, 12);
} // namespace

PupilPageView::PupilPageView(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    setMinimumSize(700, kLeastHeight);
}

void PupilPageView::setDetail(PupilDetail detail) {
    shown = std::move(detail);
    update();
}

QString PupilPageView::tipAt(const QPointF& point) const {
    // Before the first paint the grid is an empty rectangle, so no point has a tip.
    if (!grid.contains(point))
        return {};
    const double side = grid.width() / kGridSide;
    // With a grid 400 wide, a point 130 right and 50 down falls in column 3, row 1, hence quantity
    // 13. contains() accepts the far edge, which would give 10, so it is held at 9.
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
    // Laid out in the height that shows, so that a longer page grows and scrolls instead of
    // squeezing; the view then takes the height the page reached.
    const QWidget* shownIn = parentWidget() ? parentWidget() : this;
    const QRect area(0, 0, width(), std::max(shownIn->height(), kLeastHeight));
    const PaintedPupilPage painted = paintPupilPage(painter, area.marginsRemoved(kMargins), shown);
    grid = painted.grid;
    // A page ending at 843.2 needs 844 + 12 = 856.
    const int needed =
        std::max(static_cast<int>(std::ceil(painted.bottom)) + kMargins.bottom(), kLeastHeight);
    // Set only on a real change, so that painting does not keep asking for a new layout.
    if (needed != minimumHeight())
        setMinimumHeight(needed);
}
