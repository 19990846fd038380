// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "paperframe.h"
#include "supportgroups.h"

class QPainter;
class QPagedPaintDevice;

// The support groups on A4 sheets, upright, one group per page under the class's heading: its
// kind, what to work on, and each pupil with the evidence; a single page says when there is none.
void printSupportGroups(QPagedPaintDevice& device, const QList<SupportGroup>& groups,
                        const PaperHeading& heading);

// A group's lines as on its page, for the week's page too: "Anna — 16 lu 61 : 5 fois sur 5".
QStringList groupLines(const SupportGroup& group);

// What "3 fois sur 8" counts in that group.
QString countsLegend(const SupportGroup& group);

// "Les groupes — CP — Eleves": the PDF's title.
QString groupsTitle(const QString& className);

// "Aucun groupe sur cette période : …"
extern const QString kNoGroups;
