#include "suivi/pages.h"

#include "suivi/charts.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <array>

namespace {
constexpr double kChartShare = 0.38; // of the page's height, for the series chart
constexpr double kGap = 12;
constexpr double kPrintMarginMm = 15;

// One line of plain text at the top of area, which then starts below it.
void writeLine(QPainter& painter, QRectF& area, const QString& text, bool bold = false) {
    if (text.isEmpty())
        return;
    QFont font = painter.font();
    font.setBold(bold);
    painter.save();
    painter.setFont(font);
    const QRectF used = painter.boundingRect(area, Qt::AlignLeft | Qt::TextWordWrap, text);
    painter.drawText(area, Qt::AlignLeft | Qt::TextWordWrap, text);
    painter.restore();
    area.setTop(used.bottom() + 2);
}

QString pupilSummary(const PupilDetail& detail) {
    if (!detail.readable)
        return QStringLiteral("Fichier de résultats illisible : ") + detail.remark;
    const QString summary = QStringLiteral("Niveau %1 — %2 série(s) enregistrée(s)")
                                .arg(detail.level)
                                .arg(detail.series.size());
    return detail.leftOut.isEmpty() ? summary : summary + QStringLiteral(" ; ") + detail.leftOut;
}

void paintConfusions(QPainter& painter, QRectF area, const PupilDetail& detail) {
    writeLine(painter, area, QStringLiteral("Confusions les plus fréquentes"), true);
    if (detail.confusions.isEmpty())
        writeLine(painter, area, QStringLiteral("aucune"));
    for (const Confusion& confusion : detail.confusions) {
        writeLine(painter, area,
                  QStringLiteral("%1 lu comme %2 (%3 fois) : %4")
                      .arg(confusion.shown)
                      .arg(confusion.answered)
                      .arg(confusion.count)
                      .arg(confusionKindText(confusion.kind)));
    }
    area.setTop(area.top() + kGap);
    writeLine(painter, area,
              QStringLiteral("Grille : une case par quantité de 0 à 99 ; "
                             "plus claire, plus souvent lue juste ; en bas à "
                             "droite, le temps médian en secondes ; encadrées, "
                             "les quantités du niveau actuel."));
}

// Starts painting on a device of A4 pages in portrait; the area inside the margins.
QRectF startA4(QPagedPaintDevice& device, QPainter& painter) {
    device.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                    QMarginsF(kPrintMarginMm, kPrintMarginMm, kPrintMarginMm, kPrintMarginMm),
                    QPageLayout::Millimeter));
    painter.begin(&device);
    QFont font = painter.font();
    font.setPointSizeF(9);
    painter.setFont(font);
    return QRectF(QPointF(0, 0), QSizeF(device.width(), device.height()));
}
} // namespace

QString journalNote(const PupilDetail& detail) {
    if (!detail.journalProblem.isEmpty())
        return detail.journalProblem;
    if (!detail.hasJournal)
        return QStringLiteral("Pas encore de journal : le détail des réponses viendra avec la "
                              "prochaine série jouée.");
    return {};
}

void paintPupilPage(QPainter& painter, const QRectF& area, const PupilDetail& detail) {
    QRectF free = area;
    QFont title = painter.font();
    title.setPointSizeF(title.pointSizeF() * 1.5);
    painter.save();
    painter.setFont(title);
    writeLine(painter, free, detail.name, true);
    painter.restore();
    writeLine(painter, free, pupilSummary(detail));
    writeLine(painter, free, journalNote(detail));
    free.setTop(free.top() + kGap);

    const double chartHeight = area.height() * kChartShare;
    paintSeriesChart(painter, QRectF(free.left(), free.top(), free.width(), chartHeight), detail);
    free.setTop(free.top() + chartHeight + kGap);
    if (!detail.hasJournal)
        return;
    const double side = std::min(free.height(), free.width() / 2);
    paintQuantityGrid(painter, QRectF(free.topLeft(), QSizeF(side, side)), detail);
    paintConfusions(painter, free.adjusted(side + kGap * 2, 0, 0, 0), detail);
}

void printPupilPage(QPagedPaintDevice& device, const PupilDetail& detail) {
    QPainter painter;
    const QRectF page = startA4(device, painter);
    paintPupilPage(painter, page, detail);
    painter.end();
}

void printClassTable(QPagedPaintDevice& device, const QList<PupilRow>& rows, const QDate& today) {
    QPainter painter;
    const QRectF page = startA4(device, painter);
    const QFontMetricsF metrics(painter.font());
    const double rowHeight = metrics.height() * 1.6;
    // Shares of the width: name, the six figures, the remark, the chart.
    static constexpr std::array<double, kColumns + 1> shares = {0.17, 0.06, 0.06, 0.1, 0.07,
                                                                0.07, 0.09, 0.23, 0.15};
    const auto paintRow = [&](double y, const auto& text, const PupilRow* row) {
        double x = page.left();
        for (int column = 0; column <= kColumns; ++column) {
            const QRectF cell(x, y, page.width() * shares[column], rowHeight);
            if (column < kColumns) {
                QString shown = text(column);
                // The marks a printed page keeps without colour.
                if (row && column == 1 && row->atTopLevel())
                    shown += QStringLiteral(" ★");
                if (row && column == 6 && row->lastFiveAboveThreshold())
                    shown += QStringLiteral(" ▲");
                if (row && column == 3 && row->idleSince(today))
                    shown += QStringLiteral(" ○");
                painter.drawText(cell.adjusted(2, 0, -2, 0),
                                 Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap,
                                 metrics.elidedText(shown, Qt::ElideRight, cell.width() * 2));
            } else if (row) {
                paintRecentScores(painter, cell.adjusted(2, 3, -2, -3), row->scores);
            }
            x = cell.right();
        }
        painter.drawLine(QPointF(page.left(), y + rowHeight), QPointF(page.right(), y + rowHeight));
    };
    const auto header = [&](double y) {
        QFont bold = painter.font();
        bold.setBold(true);
        painter.save();
        painter.setFont(bold);
        paintRow(y, columnTitle, nullptr);
        painter.restore();
        return y + rowHeight;
    };
    const QString legend = QStringLiteral("★ niveau 12   ▲ les 5 dernières séries au-dessus de "
                                          "20 points   ○ pas joué depuis deux semaines");
    painter.drawText(page, Qt::AlignLeft | Qt::AlignTop, legend);
    double y = header(page.top() + rowHeight);
    for (const PupilRow& row : rows) {
        if (y + rowHeight > page.bottom()) {
            device.newPage();
            y = header(page.top());
        }
        paintRow(
            y, [&](int column) { return cellText(row, column); }, &row);
        y += rowHeight;
    }
    painter.end();
}
