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
    writeLine(painter, area, QStringLiteral("À travailler : ") + groupWork(group));
    area.setTop(area.top() + mm(painter, kGapMm));
    writeLine(painter, area,
              countText(static_cast<int>(group.members.size()), QStringLiteral("élève"),
                        QStringLiteral("élèves")),
              true);
    for (const QString& line : groupLines(group))
        writeLine(painter, area, QStringLiteral("☐  ") + line);
    area.setTop(area.top() + mm(painter, kGapMm));
    writeLine(painter, area, countsLegend(group));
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
