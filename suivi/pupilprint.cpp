// SPDX-License-Identifier: GPL-3.0-or-later
#include "pupilprint.h"

#include "pages.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace {
constexpr double kGapMm = 7;        // between the chart, the grid and the confusions
constexpr double kGridShare = 0.55; // of the width
constexpr double kChartShare = 0.3; // of the height, the grid and the speed below it
} // namespace

void printPupilPage(QPagedPaintDevice& device, const PupilDetail& detail,
                    const PaperHeading& heading) {
    QPainter painter;
    const QRectF page = startPaper(device, painter, QPageLayout::Portrait);
    if (!painter.isActive())
        return;
    const QRectF body = paintPageFrame(painter, page, heading, 1, 1);
    paintPupilPage(painter, body, detail, {mm(painter, kGapMm), kGridShare, kChartShare, true});
    painter.end();
}
