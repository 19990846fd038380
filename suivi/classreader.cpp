// SPDX-License-Identifier: GPL-3.0-or-later
#include "classreader.h"

#include "journal.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QThread>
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
      settle(new QTimer(this)), catchUp(new QTimer(this)) {
    progressTimer->setInterval(kProgressPollMs);
    connect(progressTimer, &QTimer::timeout, this, &ClassReader::poll);
    settle->setSingleShot(true);
    settle->setInterval(kSettleMs);
    connect(settle, &QTimer::timeout, this, &ClassReader::reread);
    // Not restarted by each change: a busy class would put the reading off for ever.
    const auto changed = [this] {
        if (!settle->isActive())
            settle->start();
    };
    connect(watcher, &QFileSystemWatcher::directoryChanged, this, changed);
    connect(watcher, &QFileSystemWatcher::fileChanged, this, changed);
    catchUp->setInterval(kCatchUpMs);
    connect(catchUp, &QTimer::timeout, this, &ClassReader::reread);
    catchUp->start();
}

ClassReader::~ClassReader() {
    if (loader) {
        loader->stop = true;
        loader->thread->wait();
    }
}

void ClassReader::open(const QString& folder) {
    if (loader)
        return;
    dataFolder = folder;
    cache.clear();
    if (!watcher->files().isEmpty())
        watcher->removePaths(watcher->files());
    if (!watcher->directories().isEmpty())
        watcher->removePaths(watcher->directories());
    const int total = classSize(dataFolder);
    if (total <= kReadAtOnce) {
        deliver(classTable(dataFolder, nullptr, &cache));
        return;
    }
    start();
    loader->total = total;
    progressTimer->start();
    emit progressStarted(total);
}

void ClassReader::reread() {
    if (loader) {
        rereadPending = true;
        return;
    }
    start();
}

void ClassReader::start() {
    loader = std::make_unique<Loader>();
    loader->cache = cache;
    loader->thread.reset(QThread::create([job = loader.get(), folder = dataFolder] {
        job->rows = classTable(folder, &job->done, &job->cache, &job->stop);
    }));
    connect(loader->thread.get(), &QThread::finished, this, &ClassReader::finish);
    loader->thread->start();
}

void ClassReader::poll() {
    if (loader)
        emit progressed(std::min(loader->done.load(), loader->total));
}

void ClassReader::finish() {
    progressTimer->stop();
    loader->thread->wait();
    QList<PupilRow> rows = std::move(loader->rows);
    cache = std::move(loader->cache);
    loader.reset();
    deliver(rows);
    if (std::exchange(rereadPending, false))
        reread();
}

void ClassReader::deliver(const QList<PupilRow>& rows) {
    emit read(rows);
    watch(rows);
}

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
