// SPDX-License-Identifier: GPL-3.0-or-later
#include "ioerror.h"

#include "posixcalls.h"

#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>

// Sorts a failed write's errno into the error to throw, and repeats a call while its errno is a
// passing one.
AppError writeError(int error, const QString& path) {
    if (error == ENOSPC || error == EDQUOT)
        return AppError(kDiskFull);
    // ENOENT counts as a missing folder only if the parent is no directory now; otherwise it gives
    // kAccessDenied.
    const bool folderExists = QFileInfo(QFileInfo(path).absolutePath()).isDir();
    return AppError(error == ENOENT && !folderExists ? kFileNotFound : kAccessDenied);
}

int askedAgain(const std::function<int()>& call, std::initializer_list<int> passing) {
    constexpr int kWaitsMs[] = {0, 10, 30, 60, 100, 200, 300, 500, 800};
    int error = 0;
    for (const int wait : kWaitsMs) {
        std::this_thread::sleep_for(std::chrono::milliseconds(wait));
        error = call();
        // Success leaves here too: 0 is not among the passing errors unless the caller lists it.
        if (std::find(passing.begin(), passing.end(), error) == passing.end())
            return error;
    }
    return error;
}
