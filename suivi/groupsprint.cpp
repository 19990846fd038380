// SPDX-License-Identifier: GPL-3.0-or-later
#include "groupsprint.h"

#include "pages.h"
#include "wording.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace {
constexpr double kGapMm = 5;
const QString kPageTitle = QStringLiteral("Les groupes");

void paintGroup(QPainter& painter, QRectF area, const SupportGroup& group) {
    writeTitle(painter, area, kPageTitle + QStringLiteral(" : ") + groupTitle(group));
    area.setTop(area.top() + mm(painter, kGapMm));
    writeLine(painter, area, lessonText(group), true);
    writeLine(painter, area, QStringLiteral("À travailler : ") + groupWork(group));
    area.setTop(area.top() + mm(painter, kGapMm));
    writeLine(painter, area,
              countText(static_cast<int>(group.members.size()), QStringLiteral("élève"),
                        QStringLiteral("élèves")),
              true);
    for (const QString& line : groupLines(group.members))
        writeLine(painter, area, QStringLiteral("☐  ") + line);
    if (!group.alsoConcerned.isEmpty()) {
        area.setTop(area.top() + mm(painter, kGapMm));
        writeLine(painter, area, alsoConcernedText(group), true);
        for (const QString& line : groupLines(group.alsoConcerned))
            writeLine(painter, area, line);
    }
    area.setTop(area.top() + mm(painter, kGapMm));
    writeLine(painter, area, countsLegend(group));
}
} // namespace

QString countsLegend(const SupportGroup& group) {
    return group.kind ? QStringLiteral("« 3 fois sur 30 » : 3 de ses 30 réponses récentes à son "
                                       "niveau sont de cette sorte.")
                      : QStringLiteral("« 3 fois sur 8 » : 3 réponses fausses sur ses 8 réponses "
                                       "récentes à ces quantités.");
}

const QString kNoGroups = QStringLiteral("Aucun groupe sur ces séries récentes : personne ne "
                                         "fait souvent la même erreur de lecture.");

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

void printSupportGroups(QPagedPaintDevice& device, const ClassGroups& classGroups,
                        const PaperHeading& heading) {
    const QList<SupportGroup>& groups = classGroups.groups;
    QPainter painter;
    const QRectF page = startPaper(device, painter, QPageLayout::Portrait);
    if (!painter.isActive())
        return;
    const int count = std::max(1, static_cast<int>(groups.size()));
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            device.newPage();
        QRectF area = paintPageFrame(painter, page, heading, i + 1, count);
        if (groups.isEmpty()) {
            writeTitle(painter, area, kPageTitle);
            writeLine(painter, area, kNoGroups);
        } else {
            paintGroup(painter, area, groups[i]);
        }
    }
    painter.end();
}

QString groupsTitle(const QString& className) {
    return kPageTitle + QStringLiteral(" — ") + className;
}
