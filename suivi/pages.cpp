// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages.h"

#include "charts.h"
#include "parentwording.h"
#include "wording.h"

#include <QPainter>

namespace {
// On screen: the chart takes this share of the height, the grid half the width.
constexpr PageShape kScreenShape{12, 0.5, 0.38};

QString remarkLine(const PupilDetail& detail) {
    return detail.remark.isEmpty() ? QString() : QStringLiteral("Remarque : ") + detail.remark;
}

void paintConfusions(QPainter& painter, QRectF& area, const PupilDetail& detail) {
    writeLine(painter, area, QStringLiteral("Confusions les plus fréquentes"), true);
    if (detail.confusions.isEmpty())
        writeLine(painter, area, QStringLiteral("aucune"));
    for (const Confusion& confusion : detail.confusions) {
        writeLine(painter, area,
                  QStringLiteral("%1 (%2 fois) : %3")
                      .arg(confusionText(confusion))
                      .arg(confusion.count)
                      .arg(confusionKindText(confusion.kind)));
    }
}

const QString& pageLegend() {
    static const QString text = QStringLiteral(
        "Grille : une case par quantité de 0 à 99 ; claire, le plus souvent lue juste parmi les "
        "questions répondues ; foncée, le plus souvent lue faux ; blanche, jamais répondue ; "
        "cadre pointillé, moins de 3 réponses ; en bas à droite, le temps médian des bonnes "
        "réponses en secondes ; encadrées, les quantités du niveau actuel.\n"
        "Graphique : △ sous une barre à 0, série sans bonne réponse (le fichier de résultats ne "
        "la note jamais).");
    return text;
}

} // namespace

void writeLine(QPainter& painter, QRectF& area, const QString& text, bool bold) {
    if (text.isEmpty())
        return;
    const double height = lineHeight(painter, area.width(), text, bold);
    QFont font = painter.font();
    font.setBold(bold);
    painter.save();
    painter.setFont(font);
    painter.drawText(area, Qt::AlignLeft | Qt::TextWordWrap, text);
    painter.restore();
    area.setTop(area.top() + height);
}

double lineHeight(QPainter& painter, double width, const QString& text, bool bold) {
    QFont font = painter.font();
    font.setBold(bold);
    painter.save();
    painter.setFont(font);
    const QRectF used =
        painter.boundingRect(QRectF(0, 0, width, 1e6), Qt::AlignLeft | Qt::TextWordWrap, text);
    painter.restore();
    return used.height() + 2;
}

void writeTitle(QPainter& painter, QRectF& area, const QString& text) {
    QFont title = painter.font();
    title.setPointSizeF(title.pointSizeF() * 1.5);
    painter.save();
    painter.setFont(title);
    writeLine(painter, area, text, true);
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
    if (!detail.hasJournal)
        return QStringLiteral("Pas encore de journal : le détail des réponses viendra avec la "
                              "prochaine série jouée.");
    return {};
}

QRectF paintPupilPage(QPainter& painter, const QRectF& area, const PupilDetail& detail) {
    return paintPupilPage(painter, area, detail, kScreenShape);
}

QRectF paintPupilPage(QPainter& painter, const QRectF& area, const PupilDetail& detail,
                      const PageShape& shape) {
    QRectF free = area;
    writeTitle(painter, free, detail.name);
    writeLine(painter, free, pupilSummary(detail));
    writeLine(painter, free, remarkLine(detail));
    writeLine(painter, free, journalNote(detail));
    writeLine(painter, free, encoreText(detail));
    free.setTop(free.top() + shape.gap);

    const double chartHeight = area.height() * shape.chartShare;
    paintSeriesChart(painter, QRectF(free.left(), free.top(), free.width(), chartHeight), detail);
    free.setTop(free.top() + chartHeight + shape.gap);
    if (!detail.hasJournal)
        return {};
    const double side = std::min(free.height(), free.width() * shape.gridShare);
    const QRectF grid(free.topLeft(), QSizeF(side, side));
    paintQuantityGrid(painter, grid, detail);
    QRectF beside = free.adjusted(side + shape.gap, 0, 0, 0);
    paintConfusions(painter, beside, detail);
    // The legend under the grid where the page leaves room there, beside it otherwise.
    QRectF below(free.left(), free.top() + side + shape.gap, side,
                 free.height() - side - shape.gap);
    const double legendHeight =
        shareLegendHeight(painter, below.width()) + shape.gap +
        painter.boundingRect(below, Qt::AlignLeft | Qt::TextWordWrap, pageLegend()).height();
    if (legendHeight > below.height()) {
        beside.setTop(beside.top() + shape.gap);
        below = beside;
    }
    below.setTop(below.top() + paintShareLegend(painter, below) + shape.gap);
    writeLine(painter, below, pageLegend());
    return grid;
}
