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
    flow.addText(lessonText(group), true);
    flow.addText(QStringLiteral("À travailler : ") + groupWork(group));
    flow.addGap(kGapMm);
    flow.addText(countText(static_cast<int>(group.members.size()), QStringLiteral("élève"),
                           QStringLiteral("élèves")),
                 true, 1, true);
    // The box to tick is for the group's own pupils; those also concerned are listed below without
    // one.
    for (const QString& line : groupLines(group.members))
        flow.addText(QStringLiteral("☐  ") + line);
    if (!group.alsoConcerned.isEmpty()) {
        flow.addGap(kGapMm);
        flow.addText(alsoConcernedText(group), true, 1, true);
        for (const QString& line : groupLines(group.alsoConcerned))
            flow.addText(line);
    }
    flow.addGap(kGapMm);
    flow.addText(countsLegend(group));
}
} // namespace

// The legend follows what the evidence is counted against: with a kind, the recent answers at the
// pupil's level (3 of 30); without one, only the recent answers to the group's quantities (3 of
// 8).
QString countsLegend(const SupportGroup& group) {
    return group.kind ? QStringLiteral("« 3 fois sur 30 » : 3 de ses 30 réponses récentes à son "
                                       "niveau sont de cette sorte.")
                      : QStringLiteral("« 3 fois sur 8 » : 3 réponses fausses sur ses 8 réponses "
                                       "récentes à ces quantités.");
}

// The header's extern declaration gives this constant external linkage, so the groups' view shows
// the same sentence as the paper.
const QString kNoGroups = QStringLiteral("Aucun groupe sur ces séries récentes : personne ne "
                                         "fait souvent la même erreur de lecture.");

// Gives one line per member, in the members' order: GroupsView pairs line i with member i to know
// whose page to open, so none may be skipped or moved.
QStringList groupLines(const QList<GroupMember>& members) {
    QStringList lines;
    for (const GroupMember& member : members)
        lines.append(member.name + QStringLiteral(" — ") + evidenceText(member));
    return lines;
}

QString lessonText(const SupportGroup& group) {
    return QStringLiteral("À apporter : ") + numbersText(group.quantities);
}

QString alsoConcernedText(const SupportGroup& group) {
    return QStringLiteral("Aussi concernés (%1), pour une autre séance :")
        .arg(group.alsoConcerned.size());
}

// Prints only the current groups, not the earlier ones that ClassGroups also carries. The text is
// added to the flow first, and flow.print() comes last with the heading.
void printSupportGroups(QPagedPaintDevice& device, const ClassGroups& classGroups,
                        const PaperHeading& heading) {
    const QList<SupportGroup>& groups = classGroups.groups;
    PaperFlow flow(device, QPageLayout::Portrait);
    // When the flow is not active on this device, nothing is added or printed.
    if (!flow.active())
        return;
    // Without groups the loop below adds nothing, so the title and this sentence make up the
    // sheet.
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
