// SPDX-License-Identifier: GPL-3.0-or-later
#include "backgroundread.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QPromise>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {
// The readings still running, which the application's end waits for a little.
struct Readings {
    std::mutex mutex;
    std::condition_variable ended;
    int running = 0;
};

void waitForReadings();

// Never deleted: a reading stuck on a dead share may still end after the program's last line.
Readings& readings() {
    static Readings* const all = [] {
        qAddPostRoutine(waitForReadings);
        return new Readings;
    }();
    return *all;
}

void waitForReadings() {
    Readings& all = readings();
    std::unique_lock lock(all.mutex);
    all.ended.wait_for(lock, std::chrono::milliseconds(kClosingWaitMs),
                       [&] { return all.running == 0; });
}
} // namespace

BackgroundRead::BackgroundRead(QObject* parent)
    : QObject(parent), watcher(new QFutureWatcher<void>(this)) {
    connect(watcher, &QFutureWatcher<void>::finished, this, &BackgroundRead::finish);
}

BackgroundRead::~BackgroundRead() {
    if (progress)
        progress->stop = true;
    // Under the readings' lock: a reading that ends now has either told the watcher, whose
    // event goes with it, or finds it gone. The lock is also what ThreadSanitizer sees of it.
    const std::lock_guard lock(readings().mutex);
    delete watcher;
}

void BackgroundRead::run(std::function<void(ReadProgress&)> job, std::function<void()> done) {
    if (progress)
        return;
    progress = std::make_shared<ReadProgress>();
    then = std::move(done);
    QPromise<void> promise;
    promise.start();
    watcher->setFuture(promise.future());
    Readings& all = readings();
    {
        const std::lock_guard lock(all.mutex);
        ++all.running;
    }
    // A thread of its own, detached, rather than a pool's: a reading stuck on a share holds
    // no other, and ThreadSanitizer sees every hand-off (a pool's go through Qt's own locks).
    // noexcept: as on the GUI thread, a fault that no reader catches ends the program rather
    // than shows an empty class.
    std::thread([job = std::move(job), shared = progress, promise = std::move(promise),
                 &all]() mutable noexcept {
        QPromise<void> reading = std::move(promise);
        {
            const auto work = std::move(job);
            work(*shared);
        }
        const std::lock_guard lock(all.mutex);
        reading.finish();
        reading = QPromise<void>();
        --all.running;
        all.ended.notify_all();
    }).detach();
}

void BackgroundRead::finish() {
    // The reading told its end under the readings' lock; taken here too, so that ThreadSanitizer
    // sees the end come before what follows it (Qt hands the event over under a lock of its own).
    { const std::lock_guard lock(readings().mutex); }
    progress.reset();
    // Taken first: then may start the next reading.
    std::exchange(then, nullptr)();
}
