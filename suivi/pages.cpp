// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages.h"

#include "charts.h"
#include "parentwording.h"
#include "speedchart.h"
#include "wording.h"

#include <QPainter>

#include <algorithm>

namespace {
// The gap between the page's parts, the grid's side as a share of the width, and the chart's
// share of the height.
struct PageShape {
    double gap;
    double gridShare;
    double chartShare;
};
// On screen: the chart takes this share of the height, the grid half the width.
constexpr PageShape kScreenShape{12, 0.5, 0.3};
constexpr double kSpeedChartShare = 0.45; // of the width beside the grid

QString wordLine(const PupilDetail& detail) {
    // The word may run over several lines. Its line breaks become spaces so that it reads as one
    // wrapped paragraph; the replacement is made on a copy, and the detail keeps the text as
    // typed.
    return detail.teacherWord.isEmpty() ? QString()
                                        : QStringLiteral("Mot pour les parents : ") +
                                              QString(detail.teacherWord).replace(u'\n', u' ');
}

QString remarkLine(const PupilDetail& detail) {
    return detail.remark.isEmpty() ? QString() : QStringLiteral("Remarque : ") + detail.remark;
}
} // namespace

const QString kConfusionsTitle = QStringLiteral("Confusions les plus fréquentes");

QStringList confusionLines(const PupilDetail& detail) {
    QStringList lines;
    for (const Confusion& confusion : detail.confusions) {
        lines.append(QStringLiteral("%1 (%2 fois) : %3")
                         .arg(confusionText(confusion))
                         .arg(confusion.count)
                         .arg(confusionKindText(confusion.kind)));
    }
    // The list is never empty, so painting and measuring both count at least one line under the
    // title.
    if (lines.isEmpty())
        lines.append(QStringLiteral("aucune"));
    return lines;
}

double paintConfusions(QPainter& painter, QRectF area, const PupilDetail& detail) {
    // The area is a copy that writeLine moves down line by line. The caller's rectangle stays
    // where it was, so the caller must move it by the height returned.
    const double top = area.top();
    writeLine(painter, area, kConfusionsTitle, true);
    for (const QString& line : confusionLines(detail))
        writeLine(painter, area, line);
    return area.top() - top;
}

double confusionsHeight(QPainter& painter, double width, const PupilDetail& detail) {
    // This must add up the same title and lines, with the same bold, as paintConfusions writes;
    // otherwise the height reserved differs from the height painted.
    double height = lineHeight(painter, width, kConfusionsTitle, true);
    for (const QString& line : confusionLines(detail))
        height += lineHeight(painter, width, line);
    return height;
}

const QString& pupilPageLegend() {
    // The text is built once and lives until the program ends, so the reference returned stays
    // valid. The figure of 3 answers is written into the words, not taken from a constant.
    static const QString text = QStringLiteral(
        "Grille : une case par quantité de 0 à 99 ; claire, le plus souvent lue juste parmi les "
        "questions répondues (un zéro devant, « 07 » pour 7, compte comme lu juste) ; foncée, le "
        "plus souvent lue faux ; blanche, jamais répondue ; cadre pointillé, moins de 3 "
        "réponses ; en bas à droite, le temps médian des bonnes réponses en secondes ; "
        "encadrées, les quantités du niveau actuel.\n"
        "Graphique : △ sous une barre à 0, série sans bonne réponse (le fichier de résultats ne "
        "la note jamais).");
    return text;
}

QStringList pupilHeadLines(const PupilDetail& detail) {
    QStringList lines{pupilSummary(detail), remarkLine(detail), journalNote(detail),
                      encoreText(detail), wordLine(detail)};
    // An empty string compares equal to a null one, so this drops both kinds and leaves no blank
    // line between the others.
    lines.removeAll(QString());
    return lines;
}

void writeLine(QPainter& painter, QRectF& area, const QString& text, bool bold) {
    // An empty text takes no room at all, not even the spacing of 2 added below.
    if (text.isEmpty())
        return;
    QFont font = painter.font();
    font.setBold(bold);
    painter.save();
    painter.setFont(font);
    // Laid out once: the painted text gives the height lineHeight would.
    QRectF used;
    painter.drawText(area, Qt::AlignLeft | Qt::TextWordWrap, text, &used);
    painter.restore();
    // The same 2 units are added in lineHeight; the two must change together.
    area.setTop(area.top() + used.height() + 2);
}

double lineHeight(QPainter& painter, double width, const QString& text, bool bold) {
    QFont font = painter.font();
    font.setBold(bold);
    painter.save();
    painter.setFont(font);
    // The very tall rectangle leaves only the width to shape the result, and measuring draws
    // nothing.
    const QRectF used =
        painter.boundingRect(QRectF(0, 0, width, 1e6), Qt::AlignLeft | Qt::TextWordWrap, text);
    painter.restore();
    return used.height() + 2;
}

void writeTitle(QPainter& painter, QRectF& area, const QString& text) {
    QFont title = painter.font();
    // The painter's font must be sized in points, as pointSizeF() gives -1 for a font sized in
    // pixels. A 10-point font gives a 15-point title.
    title.setPointSizeF(title.pointSizeF() * kTitleScale);
    painter.save();
    painter.setFont(title);
    writeLine(painter, area, text, true);
    // The body size comes back here, so the lines written after the title are not enlarged too.
    painter.restore();
}

QString pupilSummary(const PupilDetail& detail) {
    const QString played =
        countText(static_cast<int>(detail.series.size()), QStringLiteral("série jouée"),
                  QStringLiteral("séries jouées"));
    // The remark says why: a file that cannot be read, or only its level line.
    if (!detail.readable)
        return QStringLiteral("Niveau inconnu — ") + played;
    const QString passed =
        passedTopLevel(detail.level) ? QStringLiteral(" (") + kPassedTopLevelTip + u')' : QString();
    const QString summary =
        QStringLiteral("Niveau %1%2 — %3").arg(levelText(detail.level), passed, played);
    return detail.leftOut.isEmpty() ? summary : summary + QStringLiteral(" ; ") + detail.leftOut;
}

QString journalNote(const PupilDetail& detail) {
    // An unreadable journal is already in the remark.
    if (!detail.journalProblem.isEmpty())
        return detail.remark.contains(detail.journalProblem) ? QString() : detail.journalProblem;
    // This is reached only when the journal has no problem of its own, so a damaged journal is not
    // announced as one that does not exist yet.
    if (!detail.hasJournal)
        return QStringLiteral("Pas encore de journal : le détail des réponses viendra avec la "
                              "prochaine série jouée.");
    return {};
}

PaintedPupilPage paintPupilPage(QPainter& painter, const QRectF& area, const PupilDetail& detail) {
    const PageShape& shape = kScreenShape;
    // What is still unpainted: each part is painted at its top, then the top moves down past it.
    QRectF free = area;
    writeTitle(painter, free, detail.name);
    for (const QString& line : pupilHeadLines(detail))
        writeLine(painter, free, line);
    free.setTop(free.top() + shape.gap);

    // The share is taken of the whole area, not of what the head lines left, so the chart keeps
    // its height however many lines stand above it: 300 in an area 1000 tall.
    const double chartHeight = area.height() * shape.chartShare;
    paintSeriesChart(painter, QRectF(free.left(), free.top(), free.width(), chartHeight), detail);
    free.setTop(free.top() + chartHeight + shape.gap);
    // Without a journal the page ends at the chart. The gap just added for a next part is taken
    // off again, and the empty rectangle tells the caller that there is no grid.
    if (!detail.hasJournal)
        return {{}, free.top() - shape.gap};
    // The grid is square, so the tighter side decides: with 800 across and 600 down left free, it
    // is min(600, 400) = 400.
    const double side = std::min(free.height(), free.width() * shape.gridShare);
    const QRectF grid(free.topLeft(), QSizeF(side, side));
    paintQuantityGrid(painter, grid, detail);
    QRectF beside = free.adjusted(side + shape.gap, 0, 0, 0);
    // paintConfusions moves only its own copy, so the column is moved here by the height it
    // returns.
    beside.setTop(beside.top() + paintConfusions(painter, beside, detail));
    // The legend under the grid where the page leaves room there, beside it otherwise; the speed
    // takes what is left beside the grid.
    QRectF below(free.left(), free.top() + side + shape.gap, side,
                 free.height() - side - shape.gap);
    // The same three parts as painted below: the shades' legend, a gap and the text. When the
    // height limits the grid, as with side and free.height() both 300, the room below is -12 and
    // the legend always goes beside.
    const double legendHeight =
        shareLegendHeight(painter, below.width()) + shape.gap +
        painter.boundingRect(below, Qt::AlignLeft | Qt::TextWordWrap, pupilPageLegend()).height();
    const bool legendBeside = legendHeight > below.height();
    if (legendBeside)
        beside.setTop(beside.top() + shape.gap);
    // A reference, so that writing the legend moves the top of the column really used. Beside the
    // grid, the speed then starts under the legend; below it, the speed's column is untouched.
    QRectF& legend = legendBeside ? beside : below;
    legend.setTop(legend.top() + paintShareLegend(painter, legend) + shape.gap);
    writeLine(painter, legend, pupilPageLegend());
    beside.setTop(beside.top() + shape.gap);
    // The speed is painted whole, below the area's bottom if need be: the view scrolls to it.
    beside.setBottom(std::max(
        beside.bottom(), beside.top() + speedPartHeight(painter, beside.width(), detail.speed, {},
                                                        beside.width() * kSpeedChartShare)));
    // The width, the speeds and the chart's size must be those given to speedPartHeight above, or
    // the room made does not match what is painted.
    paintSpeedPart(painter, beside, detail.speed, {}, beside.width() * kSpeedChartShare);
    // The page ends at the lower of its two columns. The left one ends at the grid when the legend
    // went beside it, otherwise at the end of the legend.
    return {grid, std::max({legendBeside ? grid.bottom() : below.top(), beside.top()})};
}
