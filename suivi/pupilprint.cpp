// SPDX-License-Identifier: GPL-3.0-or-later
#include "pupilprint.h"

#include "charts.h"
#include "pages.h"
#include "paperflow.h"
#include "speedchart.h"

#include <QPagedPaintDevice>

namespace {
constexpr double kGapMm = 7;              // between the chart, the grid and the confusions
constexpr double kGridShare = 0.55;       // of the width
constexpr double kChartShare = 0.34;      // of the height
constexpr double kSpeedChartShare = 0.16; // of the width

// The grid, the confusions beside it, and the legends under the confusions where they fit there
// (told by legendsBeside), under the grid otherwise.
void addGrid(PaperFlow& flow, const PupilDetail& detail) {
    QPainter& painter = flow.measure();
    const double gap = mm(painter, kGapMm);
    const double side = flow.width() * kGridShare;
    const double beside = flow.width() - side - gap;
    const double confusions = confusionsHeight(painter, beside, detail);
    const double legends =
        shareLegendHeight(painter, beside) + gap + lineHeight(painter, beside, pupilPageLegend());
    const bool legendsBeside = confusions + gap + legends <= side;
    flow.add({std::max(side, confusions),
              [&detail, side, gap, legendsBeside](QPainter& on, const QRectF& area) {
                  paintQuantityGrid(on, QRectF(area.topLeft(), QSizeF(side, side)), detail);
                  QRectF right = area.adjusted(side + gap, 0, 0, 0);
                  right.setTop(right.top() + paintConfusions(on, right, detail));
                  if (!legendsBeside)
                      return;
                  right.setTop(right.top() + gap);
                  right.setTop(right.top() + paintShareLegend(on, right) + gap);
                  writeLine(on, right, pupilPageLegend());
              }});
    if (legendsBeside)
        return;
    flow.addGap(kGapMm);
    flow.add({shareLegendHeight(painter, flow.width()),
              [](QPainter& on, const QRectF& area) { paintShareLegend(on, area); }});
    flow.addGap(kGapMm / 2);
    flow.addText(pupilPageLegend());
}

// The speed of recognition, the whole width under the grid: a block of its own, which goes on
// to the next page rather than under the foot.
void addSpeed(PaperFlow& flow, const PupilDetail& detail) {
    if (detail.speed.isEmpty())
        return;
    const double chart = flow.width() * kSpeedChartShare;
    flow.addGap(kGapMm);
    flow.add({speedPartHeight(flow.measure(), flow.width(), detail.speed, {}, chart),
              [&detail, chart](QPainter& on, const QRectF& area) {
                  QRectF free = area;
                  paintSpeedPart(on, free, detail.speed, {}, chart);
              }});
}
} // namespace

void printPupilPage(QPagedPaintDevice& device, const PupilDetail& detail,
                    const PaperHeading& heading) {
    PaperFlow flow(device, QPageLayout::Portrait);
    if (!flow.active())
        return;
    flow.addText(detail.name, true, kTitleScale);
    for (const QString& line : pupilHeadLines(detail))
        flow.addText(line);
    flow.addGap(kGapMm);
    const double chart =
        flow.pageHeight() * kChartShare + seriesChartNotesHeight(flow.measure(), detail);
    flow.add({chart,
              [&detail](QPainter& on, const QRectF& area) { paintSeriesChart(on, area, detail); }});
    if (detail.hasJournal) {
        flow.addGap(kGapMm);
        addGrid(flow, detail);
        addSpeed(flow, detail);
    }
    flow.print(heading);
}
