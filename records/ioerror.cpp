// SPDX-License-Identifier: GPL-3.0-or-later
#include "ioerror.h"

#include "posixcalls.h"

#include <QFileInfo>
#include <cerrno>

AppError writeError(int error, const QString& path) {
    if (error == ENOSPC || error == EDQUOT)
        return AppError(kDiskFull);
    const bool folderExists = QFileInfo(QFileInfo(path).absolutePath()).isDir();
    return AppError(error == ENOENT && !folderExists ? kFileNotFound : kAccessDenied);
}
