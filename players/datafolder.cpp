/*
 * Sorts a folder's entries into pupils and subfolders, and completes a typed beginning with the
 * first name that matches it.
 */
#include "players/datafolder.h"

#include <QDir>
#include <algorithm>

void ensureDataFolder(const QString& folder) {
    QDir().mkpath(folder);
}

FolderListing listDataFolder(const QString& folder) {
    FolderListing listing;
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System, QDir::Unsorted);
    // A link to a folder counts as a folder; a broken link, which System lets in, fails both tests
    // and is dropped.
    for (const QFileInfo& entry : entries) {
        if (entry.isDir())
            listing.folders.append(entry.fileName());
        else if (entry.exists())
            listing.players.append(entry.fileName());
    }
    sortCaseless(listing.players);
    return listing;
}

void sortCaseless(QStringList& names) {
    std::ranges::sort(names, [](const QString& a, const QString& b) {
        const int caseless = a.compare(b, Qt::CaseInsensitive);
        // Names equal but for case need a fixed order: "Zoe" comes before "zoe" however the folder
        // listed them.
        return caseless != 0 ? caseless < 0 : a < b;
    });
}

QString completionFor(const QStringList& names, const QString& typed) {
    const auto found = std::ranges::find_if(
        names, [&](const QString& name) { return name.startsWith(typed, Qt::CaseInsensitive); });
    return found != names.end() ? *found : QString();
}
