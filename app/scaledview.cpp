// SPDX-License-Identifier: GPL-3.0-or-later
#include "scaledview.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QtMath>
#include <algorithm>

// Draws one widget scaled through a graphics proxy, and keeps an optional side widget, unscaled,
// in a margin right of the viewport. When a size changes, placeSide first sets that margin, then
// fit scales the scene to the viewport left over and reports a changed scale. Both measure the
// scene rectangle, which therefore has to follow the proxy's size.
ScaledView::ScaledView(QWidget* client, const QColor& bands, std::function<void()> rescaled)
    : rescaled(std::move(rescaled)) {
    setObjectName(QStringLiteral("ScaledView"));
    auto* scene = new QGraphicsScene(this);
    proxy = scene->addWidget(client);
    // It comes where it stood in the window, below the menu bar.
    proxy->setPos(0, 0);
    scene->setSceneRect(proxy->boundingRect());
    setScene(scene);
    setFrameStyle(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignCenter);
    setBackgroundBrush(bands);
    // The side band, outside the viewport, in the bands' colour too.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, bands);
    setPalette(palette);
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);
    // Pictures are read at the scale they are shown, or finer: smoothing only brings them down.
    // Fills stay unsmoothed: each part of the client repainted alone would leave a seam.
    setRenderHints(QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
}

QWidget* ScaledView::release() {
    QWidget* client = proxy->widget();
    // The proxy owns its widget and would delete it along with the scene; detached, the client
    // outlives the view, and client() returns null from here on.
    proxy->setWidget(nullptr);
    return client;
}

QWidget* ScaledView::client() const {
    return proxy->widget();
}

void ScaledView::setClientSize(const QSize& size) {
    proxy->resize(size);
    scene()->setSceneRect(proxy->boundingRect());
    placeSide();
    fit();
}

void ScaledView::setSide(QWidget* widget) {
    side = widget;
    if (side != nullptr && side->parentWidget() != this)
        side->setParent(this);
    placeSide();
    fit();
}

bool ScaledView::event(QEvent* event) {
    // The margin comes before the base class lays out the viewport, so the client is fitted into
    // the room really left.
    if (event->type() == QEvent::Resize)
        placeSide();
    return QGraphicsView::event(event);
}

void ScaledView::placeSide() {
    if (side == nullptr) {
        setViewportMargins(QMargins());
        return;
    }
    const QSizeF client = sceneRect().size();
    if (client.isEmpty())
        return;
    const int least = side->minimumSizeHint().width();
    const qreal scale = std::min(height() / client.height(), (width() - least) / client.width());
    // With a view of 1366 by 768, a client of 900 by 650 and a least width of 200, the height
    // limits the scale to about 1.18: the client takes 1063 pixels, the band 303. A view narrower
    // than the least width gives a negative scale, counted as 0, and the band takes it all.
    const int band =
        std::clamp(width() - qFloor(client.width() * std::max(0.0, scale)), 0, width());
    setViewportMargins(0, 0, band, 0);
    side->setGeometry(width() - band, 0, band, height());
}

void ScaledView::resizeEvent(QResizeEvent* event) {
    QGraphicsView::resizeEvent(event);
    fit();
}

void ScaledView::fit() {
    const QRectF scene = sceneRect();
    if (scene.isEmpty())
        return;
    const qreal scale =
        std::min(viewport()->width() / scene.width(), viewport()->height() / scene.height());
    // Compared before setTransform, since scale() reads the transform; the callback runs after it
    // and so sees the new scale.
    const bool changed = !qFuzzyCompare(scale, this->scale());
    setTransform(QTransform::fromScale(scale, scale));
    centerOn(scene.center());
    if (changed && rescaled)
        rescaled();
}
