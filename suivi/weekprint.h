// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "paperframe.h"
#include "weekpage.h"

class QPagedPaintDevice;

// The week on A4 sheets, upright, under the class's heading: who played and how many series,
// who did not, who is stuck, the quantities most misread with who misread them, and the groups;
// a large class flows on to as many pages as it needs, in the paper's type.
void printWeek(QPagedPaintDevice& device, const WeekSummary& week, const PaperHeading& heading);

// "La semaine — CP — Eleves": the PDF's title.
QString weekTitle(const QString& className);
