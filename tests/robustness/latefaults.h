// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Errors that come late in a save, as network folders give them: syncing, truncating or closing
// a file written in a folder fails, or a rename over a file of the folder is made but reported
// failed, as when the share's reply is lost. The test program that links latefaults.cpp defines
// fdatasync, fsync, ftruncate, close, rename, mkdir and rmdir itself, so these calls reach the C
// library only through it, whoever makes them; they pass straight through while nothing is armed.

#include <QString>
#include <initializer_list>

namespace latefaults {

enum class Call { Sync, Close, Truncate, RenameLanded, ReplaceRefused };

// From now on, `call` on a file open for writing below `folder` fails with `error`.
void arm(Call call, int error, const QString& folder);
// The same for several calls at once.
void arm(std::initializer_list<Call> calls, int error, const QString& folder);
// From now on, `call` on a file open for writing below `folder` waits, as on a share that stopped
// answering, until disarm().
void hang(Call call, const QString& folder);
// The next `times` renames over a file below `folder` fail with `error` and are not made, as Samba
// refuses to replace a file that another client holds open.
void refuseReplaces(int times, int error, const QString& folder);
// From now on, mkdir, rmdir and rename of a path below `folder` each take `ms` longer, as on a slow
// share; disarm() ends it too.
void slow(int ms, const QString& folder);
void disarm();

} // namespace latefaults
