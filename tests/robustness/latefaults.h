#pragma once

// Errors that come late in a save, as network folders give them: syncing or closing a file
// written in a folder fails. The test program that links latefaults.cpp defines fdatasync,
// fsync and close itself, so these calls reach the C library only through it, whoever makes
// them; they pass straight through while nothing is armed.

#include <QString>

namespace latefaults {

enum class Call { Sync, Close };

// From now on, `call` on a file open for writing below `folder` fails with `error`.
void arm(Call call, int error, const QString& folder);
void disarm();

} // namespace latefaults
