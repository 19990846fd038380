// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "classgroups.h"
#include "paperframe.h"
#include "supportgroups.h"

class QPainter;
class QPagedPaintDevice;

// The support groups on A4 sheets, upright, one group per page under the class's heading: its
// kind, the quantities to bring, what to work on, each pupil with the evidence, and the pupils
// also concerned; a single page says when there is none.
void printSupportGroups(QPagedPaintDevice& device, const ClassGroups& groups,
                        const PaperHeading& heading);

// Pupils' lines as on a group's page: "Anna — 16 lu 61 : 5 fois sur 5".
QStringList groupLines(const QList<GroupMember>& members);

// "À apporter : 29, 23 et 17"
QString lessonText(const SupportGroup& group);
// "Aussi concernés (2), à prendre une autre fois :"
QString alsoConcernedText(const SupportGroup& group);

// What "3 fois sur 8" counts in that group.
QString countsLegend(const SupportGroup& group);

// "Les groupes — CP — Eleves": the PDF's title.
QString groupsTitle(const QString& className);

// "Aucun groupe sur cette période : …"
extern const QString kNoGroups;
