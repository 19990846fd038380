// SPDX-License-Identifier: GPL-3.0-or-later
#include "classreader.h"

#include "backgroundread.h"
#include "journal.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>
#include <algorithm>

namespace {
// Up to this many pupils the table is read before the first frame; a larger class is read
// behind a progress bar.
constexpr int kReadAtOnce = 60;
constexpr int kProgressPollMs = 50;
constexpr int kSettleMs = 1000;
constexpr int kCatchUpMs = 30000;
} // namespace

ClassReader::ClassReader(QObject* parent)
    : QObject(parent), watcher(new QFileSystemWatcher(this)), progressTimer(new QTimer(this)),
      settle(new QTimer(this)), catchUp(new QTimer(this)), loader(new BackgroundRead(this)) {
    progressTimer->setInterval(kProgressPollMs);
    connect(progressTimer, &QTimer::timeout, this, &ClassReader::poll);
    settle->setSingleShot(true);
    settle->setInterval(kSettleMs);
    connect(settle, &QTimer::timeout, this, &ClassReader::reread);
    // Not restarted by each change: a busy class would put the reading off for ever.
    const auto changed = [this] {
        // A change at 0 ms and another at 900 ms give one reading, at 1000 ms.
        if (!settle->isActive())
            settle->start();
    };
    connect(watcher, &QFileSystemWatcher::directoryChanged, this, changed);
    connect(watcher, &QFileSystemWatcher::fileChanged, this, changed);
    catchUp->setInterval(kCatchUpMs);
    connect(catchUp, &QTimer::timeout, this, &ClassReader::reread);
    catchUp->start();
}

ClassReader::~ClassReader() = default;

bool ClassReader::loading() const {
    return loader->running();
}

void ClassReader::open(const QString& folder) {
    if (loading())
        return;
    dataFolder = folder;
    // Rows kept from the former folder must not be taken for rows of this one.
    cache.clear();
    // The watcher logs a warning when it is asked to remove an empty list.
    if (!watcher->files().isEmpty())
        watcher->removePaths(watcher->files());
    if (!watcher->directories().isEmpty())
        watcher->removePaths(watcher->directories());
    total = classSize(dataFolder);
    // 60 pupils are read here, so read is emitted before open returns; 61 go to the background and
    // read comes later.
    if (total <= kReadAtOnce) {
        deliver(classTable(dataFolder, nullptr, &cache));
        return;
    }
    start();
    progressTimer->start();
    emit progressStarted(total);
}

void ClassReader::reread() {
    if (loading()) {
        // However many times it is asked during one reading, a single further reading follows.
        rereadPending = true;
        return;
    }
    start();
}

void ClassReader::start() {
    struct Read {
        QList<PupilRow> rows;
        RowCache cache;
    };
    // The job works on its own copies of the folder and the cache, so it touches no member from
    // its thread. The copy of the cache comes back with the rows and replaces the member at the
    // end.
    loader->start(
        [folder = dataFolder, cache = cache](ReadProgress& progress) {
            Read read{{}, cache};
            read.rows = classTable(folder, &progress.done, &read.cache, &progress.stop);
            return read;
        },
        [this](Read read) {
            progressTimer->stop();
            cache = std::move(read.cache);
            deliver(read.rows);
            // The flag is cleared before the new reading is asked for, so a request that comes
            // during that one is noted again.
            if (std::exchange(rereadPending, false))
                reread();
        });
}

void ClassReader::poll() {
    // Files may be added after the count was taken, so the number done is held to the maximum of
    // the bar.
    if (const ReadProgress* progress = loader->current())
        emit progressed(std::min(progress->done.load(), total));
}

void ClassReader::deliver(const QList<PupilRow>& rows) {
    emit read(rows);
    watch(rows);
}

// Runs after each reading because the watcher drops a file that is removed or replaced, and a new
// pupil brings new paths. Paths still watched are skipped, and those that do not exist yet are
// left for a later reading. The file name is appended directly, so dataFolder has to end with a
// separator.
void ClassReader::watch(const QList<PupilRow>& rows) {
    // A series ends with the results file replaced and the journal grown; a series without a
    // right answer grows the journal only.
    QStringList paths{dataFolder, journalFolder(dataFolder)};
    for (const PupilRow& row : rows) {
        if (!row.fileName.isEmpty())
            paths << dataFolder + row.fileName << journalPath(dataFolder, row.fileName);
    }
    const QStringList watched = watcher->files() + watcher->directories();
    QStringList added;
    for (const QString& path : std::as_const(paths)) {
        if (!watched.contains(path) && QFileInfo::exists(path))
            added.append(path);
    }
    if (!added.isEmpty())
        watcher->addPaths(added);
}
