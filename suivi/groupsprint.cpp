// SPDX-License-Identifier: GPL-3.0-or-later
#include "groupsprint.h"

#include "pages.h"
#include "paperflow.h"
#include "wording.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace {
constexpr double kGapMm = 5;
const QString kPageTitle = QStringLiteral("Les groupes");

// A group from the top of a page of its own, its pupils flowing on to the next page when they
// are many.
void addGroup(PaperFlow& flow, const SupportGroup& group) {
    flow.startPage();
    flow.addText(kPageTitle + QStringLiteral(" : ") + groupTitle(group), true, kTitleScale);
    flow.addGap(kGapMm);
    flow.addText(QStringLiteral("À travailler : ") + groupWork(group));
    flow.addGap(kGapMm);
    flow.addText(countText(static_cast<int>(group.members.size()), QStringLiteral("élève"),
                           QStringLiteral("élèves")),
                 true, 1, true);
    for (const QString& line : groupLines(group))
        flow.addText(QStringLiteral("☐  ") + line);
    flow.addGap(kGapMm);
    flow.addText(countsLegend(group));
}
} // namespace

QString countsLegend(const SupportGroup& group) {
    return group.kind == GroupKind::PassedRange
               ? QStringLiteral("« 3 fois sur 8 » : 3 réponses fausses sur 8 réponses à ces "
                                "quantités, sur la période.")
               : QStringLiteral("« 3 fois sur 8 » : 3 de ses 8 erreurs de lecture de la période "
                                "sont de cette sorte.");
}

const QString kNoGroups = QStringLiteral(
    "Aucun groupe sur cette période : personne ne fait souvent la même erreur de lecture.");

QStringList groupLines(const SupportGroup& group) {
    QStringList lines;
    for (const GroupMember& member : group.members)
        lines.append(member.name + QStringLiteral(" — ") + evidenceText(member));
    return lines;
}

void printSupportGroups(QPagedPaintDevice& device, const QList<SupportGroup>& groups,
                        const PaperHeading& heading) {
    PaperFlow flow(device, QPageLayout::Portrait);
    if (!flow.active())
        return;
    if (groups.isEmpty()) {
        flow.addText(kPageTitle, true, kTitleScale);
        flow.addText(kNoGroups);
    }
    for (const SupportGroup& group : groups)
        addGroup(flow, group);
    flow.print(heading);
}

QString groupsTitle(const QString& className) {
    return kPageTitle + QStringLiteral(" — ") + className;
}
