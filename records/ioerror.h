// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "errors.h"

#include <QString>

// The error to report when writing to path failed with that errno: "Disk Full" when there is
// no room, "File not found" when the folder is missing, "Access denied" otherwise.
AppError writeError(int error, const QString& path);
