// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QGraphicsView>
#include <functional>

class QGraphicsProxyWidget;

// Shows the window's client area scaled uniformly to fill the view, centred, the bands on
// either side in the window's background colour: in full screen, and on a screen smaller than
// the window. The client keeps its own size and layout; only the drawing is larger or smaller.
class ScaledView : public QGraphicsView {
public:
    // Takes the client, which must have no parent, into the view.
    // `rescaled` is told of every new scale.
    ScaledView(QWidget* client, const QColor& bands, std::function<void()> rescaled);
    // Gives the client back, without a parent, for the window to take again.
    QWidget* release();
    // The client at its own size, drawn as large as the view allows.
    void setClientSize(const QSize& size);
    // The client drawn, and the widget in the band beside it, if any.
    QWidget* client() const;
    QWidget* sideWidget() const { return side; }
    // The scale at which the client is drawn.
    qreal scale() const { return transform().m11(); }
    // A widget in a band right of the client, or none. The client is drawn as large as leaves
    // the band the widget's smallest width; the widget takes the rest of the view's width.
    // Given none, the last one stays a child of the view until its owner takes it back.
    void setSide(QWidget* side);

protected:
    bool event(QEvent* event) override;
    // Told of the viewport's size: the client is fitted into it.
    void resizeEvent(QResizeEvent* event) override;

private:
    void fit();
    // The band measured on the whole view, before the viewport takes what it leaves.
    void placeSide();

    QGraphicsProxyWidget* proxy;
    QWidget* side = nullptr;
    std::function<void()> rescaled;
};
