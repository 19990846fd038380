// SPDX-License-Identifier: GPL-3.0-or-later
#include "sharework.h"

#include "wakeup.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace {
using Clock = std::chrono::steady_clock;

struct Job {
    std::function<void()> work;
    ShareWork::Done done;
    std::exception_ptr failure;
};
} // namespace

// Shared with the worker thread, which may outlive the ShareWork while a job hangs.
struct ShareWork::Queue {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Job> waiting; // the first is under way once `started` is set
    std::deque<Job> ended;   // their `done` not run yet
    Clock::time_point started;
    bool running = false;
    quint64 queued = 0;           // jobs ever queued
    quint64 delivered = 0;        // jobs whose `done` ran
    const Wakeup* wake = nullptr; // none once the owner is gone
    bool leaving = false;

    void work();
};

void ShareWork::Queue::work() {
    std::unique_lock lock(mutex);
    for (;;) {
        changed.wait(lock, [this] { return leaving || !waiting.empty(); });
        if (waiting.empty())
            return;
        std::function<void()> job = std::move(waiting.front().work);
        started = Clock::now();
        running = true;
        lock.unlock();
        std::exception_ptr failure;
        try {
            if (job)
                job();
        } catch (...) {
            failure = std::current_exception();
        }
        job = {};
        lock.lock();
        running = false;
        Job& done = ended.emplace_back(std::move(waiting.front()));
        waiting.pop_front();
        done.failure = failure;
        changed.notify_all();
        if (wake)
            wake->wake();
    }
}

ShareWork::ShareWork()
    : queue(std::make_shared<Queue>()), wake(std::make_unique<Wakeup>([this] { deliver(true); })) {
    queue->wake = wake.get();
    // Detached, never joined: a job stuck on a share that stopped answering must not hold the
    // program's end. The thread holds its own share of the queue, so it touches nothing that
    // goes with this object.
    std::thread([queue = queue] { queue->work(); }).detach();
}

ShareWork::~ShareWork() {
    {
        std::unique_lock lock(queue->mutex);
        // From now on the thread no longer touches the counter, which can go.
        queue->wake = nullptr;
        queue->leaving = true;
        queue->changed.notify_all();
        queue->changed.wait_for(lock, std::chrono::milliseconds(lastWaitMs),
                                [this] { return queue->waiting.empty(); });
    }
    wake.reset();
}

bool ShareWork::run(std::function<void()> work, Done done) {
    quint64 number = 0;
    {
        std::unique_lock lock(queue->mutex);
        queue->waiting.push_back({std::move(work), std::move(done), {}});
        number = ++queue->queued;
        queue->changed.notify_all();
        // Counted from the job under way: behind one already late, nothing is waited for.
        const Clock::time_point from = queue->running ? queue->started : Clock::now();
        const auto deadline = from + std::chrono::milliseconds(patienceMs);
        const bool ended = queue->changed.wait_until(
            lock, deadline, [&] { return queue->delivered + queue->ended.size() >= number; });
        if (!ended)
            return false;
    }
    deliver(false);
    std::lock_guard lock(queue->mutex);
    return queue->delivered >= number;
}

bool ShareWork::idle() const {
    std::lock_guard lock(queue->mutex);
    return queue->waiting.empty() && queue->ended.empty();
}

bool ShareWork::finish(int ms) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(ms);
    {
        std::unique_lock lock(queue->mutex);
        queue->changed.wait_until(lock, deadline, [this] { return queue->waiting.empty(); });
    }
    // A `done` may queue more work: it is waited for within the same time.
    deliver(false);
    if (!idle() && Clock::now() < deadline)
        return finish(static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now())
                .count()));
    return idle();
}

void ShareWork::deliver(bool late) {
    for (;;) {
        Job job;
        {
            std::lock_guard lock(queue->mutex);
            if (queue->ended.empty())
                return;
            job = std::move(queue->ended.front());
            queue->ended.pop_front();
            ++queue->delivered;
        }
        if (!job.done)
            continue;
        if (late)
            lateRunner([&] { job.done(job.failure); });
        else
            job.done(job.failure);
    }
}
