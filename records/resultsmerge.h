// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// What to write over a pupil's results file. `content` is `known`, the file as this program
// last read or wrote it, with this program's series lines after it. When the file on the disk
// is still `known`, or is gone, that is `content`; when another computer wrote it since, it is
// the disk's file with this program's lines after its own, so that neither computer's series is
// lost. Its level is the disk's when the disk's changed since `known` (a teacher lowered it,
// another computer promoted the pupil), unless this program's series promoted the pupil beyond
// it; this program's otherwise. Throws AppError when the disk's file cannot be read.
QByteArray mergedWithDisk(const QString& path, const QList<QByteArray>& known,
                          const QByteArray& content);

// The last save of a series' content that was reported failed: the bytes it wrote, which a share
// that lost its reply holds all the same, and how many of the content's lines they held.
struct EarlierSave {
    QByteArray bytes;
    qsizetype contentLines = 0;
};

// The save of a series: merged with the disk's file and written over it whole, under the
// pupil's save lock, so that two computers saving at the same instant both keep their series.
// An earlier save found in the file (its history begins with what that save wrote) is not
// written again: only the content's lines added since are. `earlier` is set to this save before
// it writes. Returns what the file holds now. Throws AppError as writeWhole does.
QByteArray saveMerged(const QString& path, const QList<QByteArray>& known,
                      const QByteArray& content, EarlierSave& earlier);
