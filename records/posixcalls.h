// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The POSIX calls that the records make; on Windows, the forms that windowsposix.h gives them.
#ifdef _WIN32
#include "windowsposix.h"
#else
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <QtGlobal>

// The modification time of a status read, in milliseconds since the epoch.
inline qint64 modifiedMsecs(const struct stat& status) {
#ifdef _WIN32
    return qint64{status.st_mtime} * 1000;
#else
    return qint64{status.st_mtim.tv_sec} * 1000 + status.st_mtim.tv_nsec / 1000000;
#endif
}

// The modification time of a status read, in nanoseconds since the epoch (whole seconds on
// Windows, whose status holds no finer time).
inline qint64 modifiedNsecs(const struct stat& status) {
#ifdef _WIN32
    return qint64{status.st_mtime} * 1'000'000'000;
#else
    return qint64{status.st_mtim.tv_sec} * 1'000'000'000 + status.st_mtim.tv_nsec;
#endif
}

// Puts the file at `from` in place of the one at `to`, whole, as rename(2) does.
inline int renameOver(const char* from, const char* to) {
#ifdef _WIN32
    return replaceFile(from, to);
#else
    return std::rename(from, to);
#endif
}
