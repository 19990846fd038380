// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// The level the pupil's next series is played at, set by the teacher: line 2 of the results
// file, every other byte as it was.

// The file's bytes with line 2 holding the level; none when the file has no line 2.
QByteArray withLevelLine(const QByteArray& bytes, int level);

// Sets line 2 of the results file at path, as it is on the disk now, and gives back the level it
// held, 0 when it was no number (it is replaced all the same); the file is replaced whole, and
// left as it is when it holds that level already. Throws AppError when the file cannot be read,
// has no line 2, or cannot be written; the file is untouched then.
int setLevelInFile(const QString& path, int level);
