// SPDX-License-Identifier: GPL-3.0-or-later
#include "savelock.h"

#include "posixcalls.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QThread>
#include <cerrno>
#include <chrono>
#include <optional>
#include <random>

namespace {
// ".constellation-verrou-" and a digest of the pupil's name: a name of any length fits, and
// the registry, which lists files only, never takes it for a pupil.
QByteArray lockFolderFor(const QString& path) {
    const QFileInfo file(path);
    const QByteArray digest =
        QCryptographicHash::hash(QFile::encodeName(file.fileName()), QCryptographicHash::Sha1)
            .toHex()
            .left(16);
    return QFile::encodeName(file.absolutePath()) + "/.constellation-verrou-" + digest;
}

// Tells one lock from the next: a folder made anew has a new time or a new inode.
struct LockSeen {
    ino_t inode = 0;
    qint64 modified = 0;
    bool operator==(const LockSeen& other) const = default;
};
} // namespace

SaveLock::SaveLock(const QString& path) {
    const QByteArray wanted = lockFolderFor(path);
    // Judged on this program's clock only: how long the same lock has been seen.
    std::optional<LockSeen> seen;
    auto seenSince = std::chrono::steady_clock::now();
    std::minstd_rand jitter(static_cast<unsigned>(::getpid()));
    for (;;) {
        if (::mkdir(wanted.constData(), 0777) == 0) {
            folder = wanted;
            return;
        }
        struct stat status {};
        if (errno != EEXIST || ::lstat(wanted.constData(), &status) != 0 ||
            !S_ISDIR(status.st_mode))
            return;
        const LockSeen now{status.st_ino, modifiedMsecs(status)};
        const auto clock = std::chrono::steady_clock::now();
        if (seen != now) {
            seen = now;
            seenSince = clock;
        } else if (clock - seenSince > std::chrono::milliseconds(staleAfterMs.load())) {
            ::rmdir(wanted.constData());
            seen.reset();
            continue;
        }
        QThread::usleep(2000 + jitter() % 8000);
    }
}

SaveLock::~SaveLock() {
    if (!folder.isEmpty())
        ::rmdir(folder.constData());
}
