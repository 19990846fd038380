// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "resultsfile.h"

#include <QString>

// What a load on the share's thread takes there and brings back: copies, never the window's own,
// as the thread may still be waiting on the share when the window is gone.

// A pupil's results file read.
struct LoadJob {
    QString name;
    bool found = false;
    ResultsFile file;
};
