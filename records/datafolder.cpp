// SPDX-License-Identifier: GPL-3.0-or-later
#include "datafolder.h"

#include "frenchorder.h"
#include "posixcalls.h"
#include "savelock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>
#include <cstdlib>

namespace {

// As QFile::decodeName, but a leading byte-order mark stays in the name, which QFile then gives
// back whole: dropped, the name would no longer open its file.
QString nameOf(QByteArrayView bytes) {
    QStringDecoder decoder(QStringDecoder::System, QStringDecoder::Flag::ConvertInitialBom);
    return decoder(bytes);
}

} // namespace

QString dataFolderOf(const QString& elevesFolder) {
    return QDir(elevesFolder).filePath(kResultsFolderName) + u'/';
}

QString elevesFolderFor(const QString& chosen) {
    const QDir folder(chosen);
    if (folder.exists(kResultsFolderName))
        return chosen;
    if (folder.dirName() == kResultsFolderName)
        return QFileInfo(folder.absolutePath()).path();
    if (folder.exists(kElevesFolderName + u'/' + kResultsFolderName))
        return folder.filePath(kElevesFolderName);
    return chosen;
}

QString folderBeside(const QString& dataFolder, const QString& name) {
    // QDir drops the final slash, QFileInfo gives the parent: "." for a bare name.
    return QFileInfo(QDir(dataFolder).path()).dir().filePath(name) + u'/';
}

void ensureDataFolder(const QString& folder) {
    QDir().mkpath(folder);
}

FolderListing listDataFolder(const QString& folder) {
    FolderListing listing;
    // Listed with readdir rather than QDir: each entry's type comes with its name, so only a
    // link, or a file system that does not tell types, costs a status read. QDir, which makes a
    // QFileInfo for every entry, was measured at twice this time for 10,000 pupils, past the
    // tenth of a second.
    const QByteArray path = QFile::encodeName(folder.isEmpty() ? QStringLiteral(".") : folder);
    DIR* entries = ::opendir(path.constData());
    if (entries == nullptr)
        return listing;
    const QDir place(folder);
    while (const dirent* entry = ::readdir(entries)) {
        const QByteArrayView bytes(entry->d_name);
        QString name;
        if (std::ranges::all_of(bytes,
                                [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
            name = QString::fromLatin1(bytes);
        } else {
            // A name that no text gives back (not UTF-8) could be neither opened nor written by
            // name: it is left out, as Qt's own listing does.
            name = nameOf(bytes);
            if (QFile::encodeName(name) != bytes) {
                if (entry->d_type != DT_DIR)
                    listing.undecodable.append(bytes.toByteArray());
                continue;
            }
        }
        bool isFolder = entry->d_type == DT_DIR;
        bool exists = true;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            const QFileInfo target(place.filePath(name));
            isFolder = target.isDir();
            exists = target.exists();
        }
        if (isFolder)
            listing.folders.append(name);
        else if (exists)
            listing.players.append(name);
        else
            listing.broken.append(name);
    }
    ::closedir(entries);
    sortFrench(listing.players);
    return listing;
}

FolderAccess folderAccess(const QString& folder) {
    const QByteArray path = QFile::encodeName(folder);
    DIR* entries = ::opendir(path.constData());
    if (entries != nullptr) {
        ::closedir(entries);
        return FolderAccess::Listable;
    }
    // Why the listing failed: only a folder that is there refuses it.
    struct stat status {};
    const bool folderThere = ::stat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode);
    return folderThere ? FolderAccess::Unreadable : FolderAccess::Missing;
}

std::optional<QDateTime> modifiedAt(const QString& path) {
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(modifiedMsecs(status));
}

std::optional<QDateTime> folderClock(const QString& folder) {
    QByteArray probe = QFile::encodeName(folder) + "/.constellation-XXXXXX";
    if (!::mkdtemp(probe.data()))
        return std::nullopt;
    const std::optional<QDateTime> now = modifiedAt(QFile::decodeName(probe));
    ::rmdir(probe.constData());
    return now;
}

void removeLeftCopies(const QString& folder, const QDateTime& now) {
    static const QRegularExpression leftCopy(QStringLiteral("^\\.constellation-[A-Za-z0-9]{6}$"));
    constexpr qint64 kOldAfterSecs = 60;
    // Read with readdir alone: a class of thousands of pupils is not listed and sorted at each
    // save for the few entries of this kind.
    QStringList found;
    DIR* entries = ::opendir(QFile::encodeName(folder).constData());
    if (entries == nullptr)
        return;
    while (const dirent* entry = ::readdir(entries)) {
        const QString name = QFile::decodeName(entry->d_name);
        if ((entry->d_type == DT_DIR || entry->d_type == DT_UNKNOWN) &&
            (leftCopy.match(name).hasMatch() || SaveLock::isLeftLockFolder(name)))
            found.append(name);
    }
    ::closedir(entries);
    const QDir place(folder);
    for (const QString& name : found) {
        const QString path = place.filePath(name);
        const std::optional<QDateTime> made = modifiedAt(path);
        if (made && made->secsTo(now) > kOldAfterSecs && QFileInfo(path).isDir() &&
            !QFileInfo(path).isSymLink())
            QDir(path).removeRecursively();
    }
}
