// SPDX-License-Identifier: GPL-3.0-or-later
#include "backgroundread.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

namespace {
// Not Qt's global pool, which the application's end waits for without limit. Never deleted,
// for the same reason: the application's end waits for it a little, then leaves it.
QThreadPool* readingPool() {
    static QThreadPool* const pool = [] {
        qAddPostRoutine([] { readingPool()->waitForDone(kClosingWaitMs); });
        return new QThreadPool;
    }();
    return pool;
}
} // namespace

BackgroundRead::BackgroundRead(QObject* parent)
    : QObject(parent), watcher(new QFutureWatcher<void>(this)) {
    connect(watcher, &QFutureWatcher<void>::finished, this, &BackgroundRead::finish);
}

BackgroundRead::~BackgroundRead() {
    if (progress)
        progress->stop = true;
}

void BackgroundRead::run(std::function<void(ReadProgress&)> job, std::function<void()> done) {
    if (progress)
        return;
    progress = std::make_shared<ReadProgress>();
    then = std::move(done);
    // noexcept: as on the GUI thread, a fault that no reader catches ends the program rather
    // than shows an empty class.
    watcher->setFuture(QtConcurrent::run(
        readingPool(), [job = std::move(job), shared = progress]() noexcept { job(*shared); }));
}

void BackgroundRead::finish() {
    progress.reset();
    // Taken first: then may start the next reading.
    std::exchange(then, nullptr)();
}
