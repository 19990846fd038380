// SPDX-License-Identifier: GPL-3.0-or-later
#include "weekprint.h"

#include "pages.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace {
constexpr double kGapMm = 3;
constexpr double kSmallestPoints = 5;
const QString kPageTitle = QStringLiteral("La semaine");

struct Line {
    QString text;
    bool bold = false;
};

QString countOf(qsizetype count) {
    return count == 1 ? QStringLiteral("1 élève") : QStringLiteral("%1 élèves").arg(count);
}

QString listOrNobody(const QStringList& names) {
    return names.isEmpty() ? QStringLiteral("personne") : names.join(QStringLiteral(", "));
}

QList<Line> weekLines(const WeekSummary& week) {
    QStringList played;
    for (const WeekPlayer& player : week.played)
        played.append(playerText(player));
    QList<Line> lines{
        {QStringLiteral("Ont joué (%1)").arg(countOf(week.played.size())), true},
        {listOrNobody(played)},
        {QStringLiteral("N'ont pas joué (%1)").arg(countOf(week.notPlayed.size())), true},
        {listOrNobody(week.notPlayed)},
        {QStringLiteral("Bloqués (%1)").arg(countOf(week.blocked.size())), true},
        {listOrNobody(week.blocked)},
        {QStringLiteral("Les quantités les plus souvent lues faux"), true}};
    if (week.misread.isEmpty())
        lines.append({QStringLiteral("aucune")});
    for (const WeekQuantity& quantity : week.misread)
        lines.append({weekQuantityText(quantity)});
    lines.append({QStringLiteral("Les groupes"), true});
    if (week.groups.isEmpty())
        lines.append(
            {QStringLiteral("aucun : personne ne fait souvent la même erreur de lecture")});
    for (const SupportGroup& group : week.groups)
        lines.append({weekGroupText(group)});
    return lines;
}

double heightOf(QPainter& painter, double width, const QList<Line>& lines, double gap) {
    double height = 0;
    for (const Line& line : lines)
        height += lineHeight(painter, width, line.text, line.bold) + (line.bold ? gap : 0);
    return height;
}
} // namespace

void printWeek(QPagedPaintDevice& device, const WeekSummary& week, const PaperHeading& heading) {
    QPainter painter;
    const QRectF page = startPaper(device, painter, QPageLayout::Portrait);
    if (!painter.isActive())
        return;
    QRectF free = paintPageFrame(painter, page, heading, 1, 1);
    writeTitle(painter, free, kPageTitle + u' ' + week.period.text());
    const double gap = mm(painter, kGapMm);
    free.setTop(free.top() + gap);
    const QList<Line> lines = weekLines(week);
    QFont font = painter.font();
    while (font.pointSizeF() > kSmallestPoints &&
           heightOf(painter, free.width(), lines, gap) > free.height()) {
        font.setPointSizeF(font.pointSizeF() * 0.9);
        painter.setFont(font);
    }
    for (const Line& line : lines) {
        if (line.bold)
            free.setTop(free.top() + gap);
        writeLine(painter, free, line.text, line.bold);
    }
    painter.end();
}

QString weekTitle(const QString& className) {
    return kPageTitle + QStringLiteral(" — ") + className;
}
