// SPDX-License-Identifier: GPL-3.0-or-later
#include "appendedfile.h"

#include "errors.h"
#include "ioerror.h"
#include "posixcalls.h"
#include "regularfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

// Opens a file for appending and keeps its size from that moment as the reference for the other
// methods. The last byte before that size decides what opening puts ahead of the first new line,
// append writes and syncs, and rollBack cuts the file back to that size.
AppendedFile::AppendedFile(const QString& name) : path(QFile::encodeName(name)) {
    QDir().mkpath(QFileInfo(name).absolutePath());
    fd = ::open(path.constData(), O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                0666);
    if (fd < 0)
        throw writeError(errno, name);
    struct stat status {};
    const int error = ::fstat(fd, &status) != 0 ? errno : 0;
    if (error != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd); // no destructor for what a constructor did not finish
        // With error at 0, fstat succeeded and the file is simply not a regular one.
        throw error != 0 ? writeError(error, name) : AppError(kAccessDenied);
    }
    before = status.st_size;
}

AppendedFile::~AppendedFile() {
    if (fd >= 0)
        ::close(fd);
}

QByteArray AppendedFile::opening(QByteArrayView header) const {
    if (before == 0)
        return header.toByteArray() + '\n';
    char last = '\n';
    // The early return ensures before is at least 1 here, so the offset is never negative.
    if (::pread(fd, &last, 1, before - 1) != 1)
        throw writeError(errno, QFile::decodeName(path));
    return last == '\n' ? QByteArray() : kCutMark.toByteArray();
}

int AppendedFile::append(const QByteArray& bytes) const {
    const int error = writeAll(fd, bytes);
    if (error == 0 && ::fdatasync(fd) != 0)
        return errno;
    return error;
}

bool AppendedFile::rollBack() const {
    if (::ftruncate(fd, before) != 0)
        return false;
    ::fdatasync(fd);
    return true;
}
