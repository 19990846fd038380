// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <atomic>
#include <functional>
#include <memory>
#include <type_traits>

template <typename T> class QFutureWatcher;

// What a reading off the GUI thread shares with the window: how far it is, and whether the
// window still wants it.
struct ReadProgress {
    std::atomic<int> done = 0;
    std::atomic<int> total = 0;
    std::atomic<bool> stop = false; // the window goes: what is left need not be read
};

// Runs a reading off the GUI thread and hands its result back on it through a QFutureWatcher,
// one reading at a time. A reading works on copies only: when its owner goes, it is told to stop
// and left behind, so that a reading stuck on a share that stopped answering holds neither the
// window nor the program's end, which waits for the readings half a second at most.
class BackgroundRead : public QObject {
public:
    explicit BackgroundRead(QObject* parent);
    ~BackgroundRead() override;

    bool running() const { return progress != nullptr; }
    // The reading under way; null when none.
    const ReadProgress* current() const { return progress.get(); }

    // Runs job(progress) off the GUI thread, then done(result) on it unless this went first;
    // nothing while a reading runs. job captures copies, never the owner.
    template <typename Job, typename Done> void start(Job job, Done done) {
        using Result = std::invoke_result_t<Job&, ReadProgress&>;
        auto result = std::make_shared<Result>();
        run([job = std::move(job), result](ReadProgress& progress) { *result = job(progress); },
            [result, done = std::move(done)] { done(std::move(*result)); });
    }

private:
    void run(std::function<void(ReadProgress&)> job, std::function<void()> then);
    void finish();

    QFutureWatcher<void>* watcher;
    std::shared_ptr<ReadProgress> progress;
    std::function<void()> then;
};

// How long the program's end waits for the readings still running.
inline constexpr int kClosingWaitMs = 500;
