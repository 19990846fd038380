// SPDX-License-Identifier: GPL-3.0-or-later
#include "weekprint.h"

#include "pages.h"
#include "paperflow.h"
#include "wording.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace {
// Prints the week's summary as plain lines of text. The summary is first turned into a flat list
// of headings and contents, then each line is handed to the paper flow in order, and the flow is
// printed last under the given heading. The bold flag is what marks a heading.
constexpr double kGapMm = 3;
const QString kPageTitle = QStringLiteral("La semaine");

struct Line {
    QString text;
    bool bold = false;
};

QString countOf(qsizetype count) {
    return countText(static_cast<int>(count), QStringLiteral("élève"), QStringLiteral("élèves"));
}

// An empty list still prints a word, so no heading is left with nothing under it.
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
    // With nothing misread, this word stands in for the lines of the loop below, which then adds
    // none; the groups are handled the same way.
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

} // namespace

void printWeek(QPagedPaintDevice& device, const WeekSummary& week, const PaperHeading& heading) {
    PaperFlow flow(device, QPageLayout::Portrait);
    if (!flow.active())
        return;
    flow.addText(kPageTitle + u' ' + week.period.text(), true, kTitleScale);
    for (const Line& line : weekLines(week)) {
        // The gap goes before a heading, never after, so each one stays close to its own lines and
        // the first stands clear of the title.
        if (line.bold)
            flow.addGap(kGapMm);
        flow.addText(line.text, line.bold, 1, line.bold);
    }
    flow.print(heading);
}

QString weekTitle(const QString& className) {
    return kPageTitle + QStringLiteral(" — ") + className;
}
