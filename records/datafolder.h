// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// A classroom's Eleves folder holds the results files in KAZOU, and beside it the journals and
// the presence files; the teachers' notes go in Suivi.
inline const QString kElevesFolderName = QStringLiteral("Eleves");
inline const QString kResultsFolderName = QStringLiteral("KAZOU");
inline const QString kJournalFolderName = QStringLiteral("Journal");
inline const QString kPresenceFolderName = QStringLiteral("Presence");
inline const QString kFollowUpFolderName = QStringLiteral("Suivi");

// The data folder "Eleves/KAZOU/" of an Eleves folder, with its "/".
QString dataFolderOf(const QString& elevesFolder);

// The Eleves folder for a folder the teacher chose: itself, the one above when it is KAZOU, or
// its "Eleves" when it holds one.
QString elevesFolderFor(const QString& chosen);

struct FolderListing {
    QStringList players;           // entries that are not folders, in French alphabetical order
    QStringList folders;           // in the order the folder yields them, "." and ".." included
    QList<QByteArray> undecodable; // entries not folders whose names are not UTF-8
    QStringList broken;            // links that lead nowhere: dangling, or a loop
};

// The folder of that name beside the data folder: "./Eleves/NAME/" for "./Eleves/KAZOU/".
QString folderBeside(const QString& dataFolder, const QString& name);

// Creates the folder and its missing parents; a failure shows later as an empty list.
void ensureDataFolder(const QString& folder);

// An unreadable folder gives an empty listing; an entry whose status cannot be read (a
// dangling link) is among the broken ones.
FolderListing listDataFolder(const QString& folder);

// Whether a folder can be listed: missing (nothing there, or not a folder), there but
// unreadable (no permission), or listable.
enum class FolderAccess { Missing, Unreadable, Listable };
FolderAccess folderAccess(const QString& folder);

// The modification time of what is at a path, as the folder's own clock gave it; none when
// nothing is there.
std::optional<QDateTime> modifiedAt(const QString& path);

// The time now on the folder's own clock, a share's server's: that of a folder made there and
// removed at once. None when nothing can be made there.
std::optional<QDateTime> folderClock(const QString& folder);

// Removes what saves stopped on the way (a kill, a power cut) left in a folder: their private
// folders, ".constellation-" and six letters or digits, and their locks' folders under their own
// names (SaveLock::isLeftLockFolder), once they are a minute older than `now`, a time of the
// folder's own clock (that of a file just written there), so that a save under way on another
// computer keeps its own.
void removeLeftCopies(const QString& folder, const QDateTime& now);
