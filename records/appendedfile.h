// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <sys/types.h>

class QString;

// Closes a line cut by a kill, so that it reads as no line: "5;1", cut from "5;12", would.
inline constexpr QByteArrayView kCutMark = "#\n";

// A file that lines are appended to, whole or not at all: the journal, the teacher's notes. Its
// folder is made; a link in its place is refused, not followed; a FIFO opens without waiting for
// a reader, then is refused too. Throws AppError.
class AppendedFile {
public:
    explicit AppendedFile(const QString& path);
    ~AppendedFile();
    AppendedFile(const AppendedFile&) = delete;
    AppendedFile& operator=(const AppendedFile&) = delete;

    int descriptor() const { return fd; }
    off_t sizeBefore() const { return before; }
    // What comes before the first new line: the header in an empty file, the cut mark after a
    // line that a kill cut.
    QByteArray opening(QByteArrayView header) const;
    // Writes the bytes and syncs them, as a network folder may tell of a full quota only then;
    // 0, or the error's number.
    int append(const QByteArray& bytes) const;
    // Back to the size before; false when even that failed.
    bool rollBack() const;

private:
    QByteArray path;
    int fd = -1;
    off_t before = 0;
};

// Appends one line to the file at path, the header first in a new file, a line cut by a kill
// closed first and marked; the line is written whole or the file is put back as it was. Throws
// AppError ("File not found", "Access denied", "Disk Full").
void appendLine(const QString& path, QByteArrayView header, const QByteArray& line);
