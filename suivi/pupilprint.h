// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "paperframe.h"
#include "pupilpage.h"

class QPagedPaintDevice;

// A pupil's page on one A4 sheet: the chart across the page, the grid and the confusions below,
// under the class's heading.
void printPupilPage(QPagedPaintDevice& device, const PupilDetail& detail,
                    const PaperHeading& heading);
