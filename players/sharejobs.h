// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "resultsfile.h"
#include "resultsmerge.h"

#include <QByteArray>
#include <QList>
#include <QString>

// What a job on the share's thread takes there and brings back: copies, never the window's own,
// as the thread may still be waiting on the share when the window is gone.

// A pupil's results file read.
struct LoadJob {
    QString name;
    bool found = false;
    ResultsFile file;
};

// A series saved over a pupil's results file.
struct SaveJob {
    QString path;
    QList<QByteArray> known;
    QByteArray content;
    EarlierSave earlier;
    QByteArray written; // what the file holds after it
    bool quiet = false; // a retry, whose failure is not told again
};
