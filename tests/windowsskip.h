// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtTest>

// Skips a test or a row under Windows when it stands on what Windows lacks: symbolic links
// (QFile::link makes a shortcut there), a file system that tells case, POSIX permissions, ICU's
// collation behind QCollator, names that Windows cannot hold.
#ifdef Q_OS_WIN
#define SKIP_ON_WINDOWS(why) QSKIP(why)
#else
#define SKIP_ON_WINDOWS(why) static_cast<void>(why)
#endif
