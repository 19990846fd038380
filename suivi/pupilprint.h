// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "paperframe.h"
#include "pupilpage.h"

class QPagedPaintDevice;

// A pupil's page on A4, under the class's heading: the chart across the page, the grid and the
// confusions below, the legends where they fit; what does not fit flows on to a second sheet.
void printPupilPage(QPagedPaintDevice& device, const PupilDetail& detail,
                    const PaperHeading& heading);
