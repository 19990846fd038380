// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "resultsmerge.h"

// A series whose line could not be written yet. It belongs to the pupil who played it: only
// that pupil's file receives it, once, exactly as it was built.
struct PendingSeries {
    QString player;
    QByteArray content;       // the pupil's whole file, the line last
    bool ofThisSeries = true; // false once another series is prepared
    // The file's lines as this program last read or wrote it, before the lines it adds: a file
    // that differs on the disk was written by another computer, whose series are kept.
    QList<QByteArray> known;
    // The last save of `content` reported failed, which may have reached the file all the same.
    EarlierSave earlier;
    // On its way to the file: it leaves the list once the share answers, and stays as it is.
    bool saving = false;
};
