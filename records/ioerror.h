// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "errors.h"

#include <QString>
#include <functional>
#include <initializer_list>

// The error to report when writing to path failed with that errno: "Disk Full" when there is
// no room, "File not found" when the folder is missing, "Access denied" otherwise.
AppError writeError(int error, const QString& path);

// Makes the call (0, or the errno it failed with) again while it fails with one of the passing
// errors: at once, and a few times more over about two seconds. A share's server refuses some
// calls for a moment while another client works on the file: Samba a replace while the file is
// held open, smbnetfs a look or an open with EIO or EBUSY. Gives the last error, or 0.
int askedAgain(const std::function<int()>& call, std::initializer_list<int> passing);
