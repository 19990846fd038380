// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "errors.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>
#include <sys/stat.h>

// The UTF-8 byte-order mark: a spreadsheet needs it to read a CSV as UTF-8, and a journal
// saved by one may start with it.
inline constexpr QByteArrayView kByteOrderMark = "\xef\xbb\xbf";

// The most a results file or a journal may hold: ten years of a pupil's journal are a few
// megabytes, and a link to an endless device must not fill the memory.
inline constexpr qint64 kMostFileBytes = qint64{256} << 20;

// The whole of a regular file, read with read(2) to the end of its data, never to a length found
// before, so that a file that shrinks or grows meanwhile gives the bytes that were there. None when
// nothing is at the path. Throws AppError when what is there is not a regular file (a pipe, a
// device, a dangling link, a loop of links), holds more than kMostFileBytes, or cannot be read.
// Never waits for a writer.
std::optional<QByteArray> readRegularFile(const QString& path);
// The same into bytes, whose room is kept from one file to the next; false when nothing is there.
bool readRegularFile(const QString& path, QByteArray& bytes);

// The same, for a file that must be there: throws AppError("File not found") when nothing is.
QByteArray readExistingFile(const QString& path);

// stat(2), asked again for a moment while a share answers that it is busy (smbnetfs's EIO or
// EBUSY while another client works on the file); 0 or the error.
int statOnShare(const QByteArray& name, struct stat& status);

// Writes every byte at the descriptor's place; 0, or the error that stopped it. A write that
// makes no progress means there is no room left.
int writeAll(int fd, QByteArrayView bytes);

// The teachers' words for the faults the reader finds in what lies at a path ("boucle de liens").
QString regularFileFault(FaultKind kind);
