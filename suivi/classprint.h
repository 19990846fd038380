// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "classtable.h"
#include "paperframe.h"

class QPagedPaintDevice;

// The class table on A4 landscape pages: every page with its heading, the legend, the column
// titles and its foot; the rows as given (the table as shown on screen).
void printClassTable(QPagedPaintDevice& device, const QList<PupilRow>& rows,
                     const PaperHeading& heading);
