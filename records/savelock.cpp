// SPDX-License-Identifier: GPL-3.0-or-later
#include "savelock.h"

#include "errors.h"
#include "messages.h"
#include "posixcalls.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

namespace {
// A save takes milliseconds; a lock this much older than a folder made now, on the share's own
// clock, was left by a save that stopped.
constexpr qint64 kStaleAfterNs = qint64{5'000'000'000};
// A save holding the lock longer than this is told to the pupil and tried again later: the file
// work of every pupil on this computer waits behind it, and the window says the folder is silent
// once it waits 3.5 s.
constexpr auto kMostWait = std::chrono::milliseconds(2000);

const QRegularExpression kTokenForm(QStringLiteral("^[0-9a-f]{16}$"));

// The file system's calls, one each, so that each has one place for another system's form.

// 0 or the error.
int makeFolder(const QByteArray& name) {
    return ::mkdir(name.constData(), 0777) == 0 ? 0 : errno;
}

// Never over anything but an empty folder; 0 or the error.
int moveEntry(const QByteArray& from, const QByteArray& to) {
    return std::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
}

int removeFolder(const QByteArray& name) {
    return ::rmdir(name.constData()) == 0 ? 0 : errno;
}

struct Entry {
    bool exists = false;
    bool folder = false; // a folder itself, not a link to one
    qint64 modifiedNs = 0;
};

Entry entryAt(const QByteArray& name) {
    struct stat status {};
    if (::lstat(name.constData(), &status) != 0)
        return {};
    return {true, S_ISDIR(status.st_mode), modifiedNsecs(status)};
}

QList<QByteArray> namesIn(const QByteArray& folder) {
    QList<QByteArray> names;
    DIR* entries = ::opendir(folder.constData());
    if (entries == nullptr)
        return names;
    while (const dirent* entry = ::readdir(entries)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.append(name);
    }
    ::closedir(entries);
    return names;
}

// Whatever it is, and whatever a folder holds; a link, not what it leads to.
void removeEntry(const QByteArray& name) {
    const Entry entry = entryAt(name);
    if (entry.folder)
        QDir(QFile::decodeName(name)).removeRecursively();
    else if (entry.exists)
        ::unlink(name.constData());
}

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

QByteArray newToken() {
    return QByteArray::number(QRandomGenerator::system()->generate64(), 16).rightJustified(16, '0');
}

bool isToken(const QByteArray& name) {
    return kTokenForm.match(QString::fromLatin1(name)).hasMatch();
}

// What stands in the lock's place: its holder's token, if any (a folder of an older form, a
// stranger's file or a link holds none), when the place last changed and when the token was made.
struct Occupant {
    bool gone = true;
    QByteArray token; // empty when it holds none
    qint64 placeNs = 0;
    qint64 tokenNs = 0; // the place's own time when it holds no token
};

Occupant occupantOf(const QByteArray& lock) {
    const Entry place = entryAt(lock);
    if (!place.exists)
        return {};
    if (place.folder)
        for (const QByteArray& name : namesIn(lock))
            if (isToken(name))
                if (const Entry held = entryAt(lock + '/' + name); held.exists)
                    return {false, name, place.modifiedNs, held.modifiedNs};
    return {false, {}, place.modifiedNs, place.modifiedNs};
}

// Left by a save that stopped: neither the place nor the token changed for a few seconds before
// `nowNs`, a time of the share's clock. A token renamed in by a takeover keeps the stale one's
// time, but renews the place's; a place a mount's cache still shows as it was is judged with the
// token, a name it never looked up. A place dated ahead by as much is no save's either.
bool isStale(const Occupant& occupant, qint64 nowNs) {
    return nowNs - std::max(occupant.placeNs, occupant.tokenNs) > kStaleAfterNs ||
           occupant.placeNs - nowNs > kStaleAfterNs;
}

// The share refuses the name because something is there.
bool isTaken(int error) {
    return error == EEXIST || error == ENOTEMPTY || error == ENOTDIR || error == EISDIR ||
           error == EACCES || error == EPERM || error == EBUSY;
}

bool isRefusal(int error) {
    return error == EACCES || error == EPERM || error == EROFS;
}

AppError busy(const QString& pupil) {
    return AppError(lockBusyText(pupil));
}

AppError cannotTakeOver(const QString& pupil, const QByteArray& lock) {
    return AppError(lockStuckText(pupil, QFile::decodeName(lock)));
}

// Anything but a held lock is taken aside under a name of its own, so that only one waiter
// removes it; a held one that came in its place meanwhile is given back.
int clearAway(const QByteArray& lock) {
    const QByteArray aside = lock + '-' + newToken();
    if (const int error = moveEntry(lock, aside); error != 0)
        return error == ENOENT ? 0 : error;
    const QList<QByteArray> names = namesIn(aside);
    if (std::any_of(names.cbegin(), names.cend(), isToken))
        moveEntry(aside, lock);
    else
        removeEntry(aside);
    return 0;
}
} // namespace

SaveLock::SaveLock(const QString& path) : lock(lockFolderFor(path)), token(newToken()) {
    // Made whole under a name no computer has seen, then renamed into place.
    own = lock + '-' + token;
    if (makeFolder(own) != 0) {
        own.clear();
        return;
    }
    const QByteArray ownToken = own + '/' + token;
    const Entry made = makeFolder(ownToken) == 0 ? entryAt(ownToken) : Entry{};
    if (!made.exists) {
        removeEntry(own);
        own.clear();
        return;
    }
    const QString pupil = QFileInfo(path).fileName();
    const auto giveUp = [this] {
        removeEntry(own);
        own.clear();
    };
    const auto deadline = std::chrono::steady_clock::now() + kMostWait;
    std::minstd_rand jitter(static_cast<unsigned>(::getpid()));
    for (;;) {
        const int refused = moveEntry(own, lock);
        if (refused == 0) {
            held = true;
            return;
        }
        // A share that lost its reply reports a rename failed that was made.
        if (!isTaken(refused) && !entryAt(own).exists && entryAt(lock + '/' + token).exists) {
            held = true;
            return;
        }
        if (!isTaken(refused)) {
            giveUp();
            return;
        }
        const Occupant occupant = occupantOf(lock);
        if (!occupant.gone && isStale(occupant, made.modifiedNs)) {
            // Taking over a held lock is one step that only one waiter can make: the stale
            // holder's name exists once. Anything else is cleared away, and the lock made anew.
            const bool ofHolder = !occupant.token.isEmpty();
            const int error = ofHolder ? moveEntry(lock + '/' + occupant.token, lock + '/' + token)
                                       : clearAway(lock);
            if (ofHolder && error == 0) {
                removeEntry(own);
                held = true;
                return;
            }
            if (isRefusal(error)) {
                giveUp();
                throw cannotTakeOver(pupil, lock);
            }
            if (!ofHolder && error == 0 && std::chrono::steady_clock::now() <= deadline)
                continue;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            giveUp();
            throw busy(pupil);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(2000 + jitter() % 8000));
    }
}

SaveLock::~SaveLock() {
    if (!held)
        return;
    // Taken away whole under its own name first: whatever a stranger put in it goes with it. A
    // lock taken over while this save was too slow is another's now, and is given back.
    if (moveEntry(lock, own) != 0 && !entryAt(own).exists) {
        removeFolder(lock + '/' + token);
        removeFolder(lock);
    } else if (entryAt(own + '/' + token).exists) {
        removeEntry(own);
    } else {
        moveEntry(own, lock);
    }
}

bool SaveLock::isLeftLockFolder(const QString& name) {
    static const QRegularExpression form(
        QStringLiteral("^\\.constellation-verrou-[0-9a-f]{16}-[0-9a-f]{16}$"));
    return form.match(name).hasMatch();
}
