#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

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
