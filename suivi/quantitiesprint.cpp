// SPDX-License-Identifier: GPL-3.0-or-later
#include "quantitiesprint.h"

#include "charts.h"
#include "classgrid.h"
#include "pages.h"
#include "paperflow.h"
#include "speedchart.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace {
// Prints the class's grid of quantities on a single upright page, with its legend, the most
// frequent confusions and, when there are figures for it, the speed part. The printing function
// measures first: it works out the height of the speed part, then gives the grid's block the rest
// of the page. The page painter in turn measures the text that goes under the grid and makes the
// square as large as what is left. Measuring and painting must therefore use the same texts,
// widths and gaps.
constexpr double kGapMm = 5;
constexpr double kSpeedChartMm = 40;
const QString kClassSubject = QStringLiteral("la classe ");

const QString kPageTitle = QStringLiteral("La classe par quantité");

// The second sentence is added only when an earlier period is compared, since the cells then carry
// change marks. Its seven values go in through one arg call, so a percent sign inside one of them
// is not taken for a place to fill.
QString legend(const EarlierQuantities* earlier) {
    QString text = QStringLiteral(
        "Une case par quantité de 0 à 99 ; claire, le plus souvent lue juste par la classe parmi "
        "les questions répondues ; foncée, le plus souvent lue faux ; blanche, jamais répondue ; "
        "cadre pointillé, moins de 3 réponses ; en bas à droite, le temps médian des bonnes "
        "réponses en secondes (la médiane des temps médians des élèves).");
    if (earlier) {
        text += QStringLiteral(" En bas à gauche, comparée à la période %1 : %2 %3, %4 %5, %6 %7.")
                    .arg(earlier->period.text(), changeMark(ShareChange::Better),
                         shareChangeText(ShareChange::Better), changeMark(ShareChange::Worse),
                         shareChangeText(ShareChange::Worse), changeMark(ShareChange::Same),
                         shareChangeText(ShareChange::Same));
    }
    return text;
}

void paintQuantitiesPage(QPainter& painter, QRectF free, const ClassQuantities& quantities,
                         const EarlierQuantities* earlier) {
    const double gap = mm(painter, kGapMm);
    writeTitle(painter, free, kPageTitle);
    free.setTop(free.top() + gap);
    // The grid as large as the legend and the confusions below it leave room for.
    const QString legendText = legend(earlier);
    const QStringList confusions = classConfusionLines(quantities);
    // Adds up all that is written under the grid. The three gaps are those after the grid, after
    // the shades and after the legend text, so a gap added further down must be counted here too.
    double below = 3 * gap + shareLegendHeight(painter, free.width()) +
                   lineHeight(painter, free.width(), legendText) +
                   lineHeight(painter, free.width(), kClassConfusionsTitle, true);
    for (const QString& line : confusions)
        below += lineHeight(painter, free.width(), line);
    // The cells stay square, so the tighter direction decides: with 180 free across, 250 down and
    // 90 needed below, the side is 160.
    const double side = std::min(free.width(), free.height() - below);
    paintClassGrid(painter, QRectF(free.topLeft(), QSizeF(side, side)), quantities,
                   earlier ? &earlier->quantities : nullptr);
    free.setTop(free.top() + side + gap);
    free.setTop(free.top() + paintShareLegend(painter, free) + gap);
    writeLine(painter, free, legendText);
    free.setTop(free.top() + gap);
    writeLine(painter, free, kClassConfusionsTitle, true);
    for (const QString& line : confusions)
        writeLine(painter, free, line);
}
} // namespace

void printClassQuantities(QPagedPaintDevice& device, const ClassQuantities& quantities,
                          const PaperHeading& heading, const EarlierQuantities* earlier) {
    PaperFlow flow(device, QPageLayout::Portrait);
    if (!flow.active())
        return;
    const double chart = mm(flow.measure(), kSpeedChartMm);
    const double speed =
        speedPartHeight(flow.measure(), flow.width(), quantities.speed, kClassSubject, chart);
    const double gap = mm(flow.measure(), kGapMm);
    // The gap above the speed part belongs to that block, so without speed figures the grid gets
    // the whole page.
    const double speedRoom = speed > 0 ? speed + gap : 0;
    // One page by design: the grid takes the room that the rest and the speed leave; a hair
    // spared, so that the two heights added back never round above the page.
    flow.add({flow.pageHeight() - speedRoom - 0.01,
              [&quantities, earlier](QPainter& on, const QRectF& area) {
                  paintQuantitiesPage(on, area, quantities, earlier);
              }});
    if (speed > 0) {
        flow.add({speedRoom, [&quantities, chart, gap](QPainter& on, const QRectF& area) {
                      QRectF free = area.adjusted(0, gap, 0, 0);
                      paintSpeedPart(on, free, quantities.speed, kClassSubject, chart);
                  }});
    }
    flow.print(heading);
}

QString quantitiesTitle(const QString& className) {
    return kPageTitle + QStringLiteral(" — ") + className;
}
