// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pupilpage.h"

#include <QRectF>
#include <QWidget>

// A pupil's page on the screen, painted as it prints; each cell of the grid says what it holds
// in a tooltip.
class PupilPageView : public QWidget {
    Q_OBJECT

public:
    explicit PupilPageView(QWidget* parent = nullptr);
    void setDetail(PupilDetail detail);
    const PupilDetail& detail() const { return shown; }
    // The tooltip at a point of the page; empty outside the grid.
    QString tipAt(const QPointF& point) const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    PupilDetail shown;
    QRectF grid; // where the last paint put the grid
};
