// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "classtable.h"

#include <QHash>
#include <QList>
#include <QString>
#include <atomic>

// The class table's rows read from the pupils' files.

// A pupil's row; never throws: what cannot be read goes into the remark.
PupilRow pupilRow(const QString& dataFolder, const QString& name);

// A file's size and time of change when a row was read: the row is read again only when one of
// its two files changes.
struct FileStamp {
    qint64 size = -1; // -1: no file
    qint64 modifiedMs = 0;
    bool operator==(const FileStamp&) const = default;
};
struct ReadRow {
    FileStamp results;
    FileStamp journal;
    PupilRow row;
};
using RowCache = QHash<QString, ReadRow>;

// The whole class in the order of the pupils' list, read by a few threads; done counts the
// rows read so far, for a progress bar. Names that are not UTF-8 come last. With a cache, a
// row whose files have not changed since is taken from it, and the cache is then renewed. Once
// stop is set, the rows not yet begun are left empty.
QList<PupilRow> classTable(const QString& dataFolder, std::atomic<int>* done = nullptr,
                           RowCache* cache = nullptr, const std::atomic<bool>* stop = nullptr);

// How many rows classTable will read: for the progress bar's end.
int classSize(const QString& dataFolder);
