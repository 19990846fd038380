// SPDX-License-Identifier: GPL-3.0-or-later
#include "classrows.h"

#include "datafolder.h"
#include "errors.h"
#include "frenchorder.h"
#include "journal.h"
#include "journalscan.h"
#include "levelstats.h"
#include "parallel.h"
#include "regularfile.h"
#include "resultsfile.h"
#include "seriesscores.h"
#include "wording.h"

#include <QFileInfo>
#include <utility>
#include <vector>

namespace {
// "1 ligne … ignorée", "3 lignes … ignorées".
QString skippedLines(int count, const QString& where) {
    return countText(count, QStringLiteral("ligne %1 ignorée").arg(where),
                     QStringLiteral("lignes %1 ignorées").arg(where));
}

QString impossibleScores(int count) {
    return countText(count, QStringLiteral("score impossible ignoré"),
                     QStringLiteral("scores impossibles ignorés"));
}

// Every problem found for a pupil goes into the one remark, in the order found, so a damaged level
// line does not hide the journal's skipped lines; the comma is added only from the second problem
// on.
void addRemark(PupilRow& row, const QString& remark) {
    row.remark += row.remark.isEmpty() ? remark : QStringLiteral(", ") + remark;
}

// Fills the level and the reading flags, and returns the series as the results file records them.
// Faults other than an unreadable level go up to pupilRow, which turns them into a remark.
QList<SeriesScore> readResults(PupilRow& row, const QString& dataFolder) {
    const QByteArray bytes = readExistingFile(dataFolder + row.fileName);
    // Set once the bytes are in hand and before they are parsed: if the level line then fails,
    // cellText can still show a count of 0 instead of an empty cell.
    row.seriesRead = true;
    ResultsFile results;
    try {
        results = resultsOf(bytes);
        row.readable = true;
        row.level = results.level;
    } catch (const AppError& error) {
        // A damaged level line costs the level only: the series below it still count.
        if (error.kind() != FaultKind::InvalidInteger)
            throw;
        addRemark(row, QStringLiteral("ligne 2 illisible : ") + faultText(error));
        // The throw left results unassigned, so the lines are split here; seriesHistory would
        // otherwise have none to work on. The row keeps readable false and level 0.
        results.lines = splitLines(bytes);
    }
    SeriesHistory history = seriesHistory(results);
    if (history.malformed > 0)
        addRemark(row, skippedLines(history.malformed, QStringLiteral("du fichier de résultats")));
    if (history.impossible > 0)
        addRemark(row, impossibleScores(history.impossible));
    // A member of a local is not moved on return by itself; without std::move the list would be
    // copied.
    return std::move(history.series);
}

QList<JournalSeries> readJournalGlance(PupilRow& row, const QString& dataFolder) {
    JournalGlance glance = glanceAtJournalFile(journalPath(dataFolder, row.fileName));
    if (glance.skipped > 0)
        addRemark(row, skippedLines(glance.skipped, QStringLiteral("du journal")));
    return std::move(glance.series);
}

QString resultsRemark(const AppError& error) {
    switch (error.kind()) {
    case FaultKind::FileNotFound:
        return QStringLiteral("fichier introuvable");
    default:
        return QStringLiteral("fichier illisible : ") + faultText(error);
    }
}

// Keeps scores and levels in step with played: the same index is the same series in all three. The
// last element gives the date, so played must come oldest first.
void setSeries(PupilRow& row, QList<PlayedSeries> played) {
    row.played = std::move(played);
    for (const PlayedSeries& series : row.played) {
        row.scores.append(series.score);
        row.levels.append(series.level);
    }
    if (!row.played.isEmpty())
        row.lastSeries = row.played.last().day;
}

FileStamp fileStamp(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    return {info.size(), info.lastModified().toMSecsSinceEpoch()};
}

// The row from the cache when its files are as they were, read again otherwise; read is what
// the cache will hold.
PupilRow cachedRow(const QString& dataFolder, const QString& name, const RowCache& cache,
                   ReadRow& read) {
    // Both stamps are taken before the files are read. If a file changes during the reading, the
    // cache holds the older stamp and the next call reads the row again; stamps taken afterwards
    // could tie old figures to the new file.
    read.results = fileStamp(dataFolder + name);
    read.journal = fileStamp(journalPath(dataFolder, name));
    const auto found = cache.constFind(name);
    if (found != cache.constEnd() && found->results == read.results &&
        found->journal == read.journal)
        read.row = found->row;
    else
        read.row = pupilRow(dataFolder, name);
    return read.row;
}

// The file name stays empty because the bytes cannot be turned back into the same path. The two
// reading flags stay false, so the level and the counts show as empty cells, not as 0.
PupilRow undecodableRow(const QByteArray& bytes) {
    PupilRow row;
    row.name = QString::fromUtf8(bytes);
    row.remark = QStringLiteral("nom de fichier qui n'est pas en UTF-8 : fichier non lu");
    return row;
}
} // namespace

PupilRow pupilRow(const QString& dataFolder, const QString& name) {
    PupilRow row;
    row.name = name;
    row.fileName = name;
    QList<SeriesScore> recorded;
    QList<JournalSeries> journal;
    // The two files are read in separate try blocks, so that a fault in one does not lose what the
    // other holds.
    try {
        recorded = readResults(row, dataFolder);
    } catch (const AppError& error) {
        addRemark(row, resultsRemark(error));
    }
    try {
        journal = readJournalGlance(row, dataFolder);
    } catch (const AppError& error) {
        addRemark(row, QStringLiteral("journal illisible : ") + faultText(error));
    }
    // Runs even after a fault: the list of the file that failed is simply empty, and the series
    // are put together from the other.
    setSeries(row, playedSeries(recorded, journal));
    if (const QString blocked = blockedText(row); !blocked.isEmpty())
        addRemark(row, blocked);
    return row;
}

namespace {

// A link that leads nowhere is a row whose remark says why it holds nothing.
QStringList rowNames(const FolderListing& listing) {
    QStringList names = listing.players + listing.broken;
    // The sort is needed only when broken links were added at the end; otherwise the names keep
    // the order of the listing.
    if (!listing.broken.isEmpty())
        sortFrench(names);
    return names;
}

} // namespace

// Must count the same three lists that classTable goes through, since done grows by one for each
// of their rows: 24 players, 1 broken link and 2 undecodable names make 27.
int classSize(const QString& dataFolder) {
    const FolderListing listing = listDataFolder(dataFolder);
    return static_cast<int>(listing.players.size() + listing.broken.size() +
                            listing.undecodable.size());
}

QList<PupilRow> classTable(const QString& dataFolder, std::atomic<int>* done, RowCache* cache,
                           const std::atomic<bool>* stop) {
    const FolderListing listing = listDataFolder(dataFolder);
    // Const, and each row written through its own pointer: the threads only read the names,
    // which may share their data with the listing, and never detach a list.
    const QStringList names = rowNames(listing);
    // Sized before the threads start, so that each writes to its own element. Appending has to
    // wait until they are done, as it may move the storage that row points into.
    QList<PupilRow> rows(names.size());
    PupilRow* const row = rows.data();
    std::vector<ReadRow> read(cache ? names.size() : 0);
    forEachOnThreads(
        names.size(),
        [&](qsizetype i) {
            // The threads share the cache for reading only; what they find goes into read[i], and
            // the cache itself changes once they have finished.
            if (cache)
                row[i] = cachedRow(dataFolder, names[i], std::as_const(*cache), read[i]);
            else
                row[i] = pupilRow(dataFolder, names[i]);
            if (done)
                ++*done;
        },
        stop);
    if (cache) {
        // Emptied first, so that pupils no longer in the folder do not stay in the cache.
        cache->clear();
        for (qsizetype i = 0; i < names.size(); ++i)
            cache->insert(names[i], std::move(read[i]));
    }
    // These rows have no usable name to serve as a key, so they are built anew each time and never
    // enter the cache.
    for (const QByteArray& bytes : listing.undecodable) {
        rows.append(undecodableRow(bytes));
        if (done)
            ++*done;
    }
    return rows;
}
