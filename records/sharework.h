// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <exception>
#include <functional>
#include <memory>

// The file work on the data folder, which may lie on a school's share: one job after another on
// a thread of its own, so that a share that stops answering never holds the window. Each job's
// `done` runs on the thread that made this object, in the jobs' order: before run() returns
// when the job ends within the patience, so that the caller goes on as if it had done the work
// itself; from the event loop, through `lateRunner`, when the share answers later.
class Wakeup;

class ShareWork {
public:
    // What the job threw, or nothing.
    using Done = std::function<void(std::exception_ptr failure)>;

    ShareWork();
    // Waits lastWaitMs for the jobs left, which may be the presence given back, then lets them go.
    ~ShareWork();
    ShareWork(const ShareWork&) = delete;
    ShareWork& operator=(const ShareWork&) = delete;

    // How long run() waits for the share before the caller goes on without its answer; once the
    // share is that late, run() no longer waits.
    int patienceMs = 500;
    // How long the end waits for the jobs left. A program that leaves gives back its pupil's
    // presence on the way: long enough for a share that answers, short enough not to hold the
    // leaving on one that does not.
    int lastWaitMs = 2000;
    // Runs a late `done`: the window runs it as a handler of its own, under its guard.
    std::function<void(const std::function<void()>& done)> lateRunner =
        [](const std::function<void()>& done) { done(); };

    // Queues the work; true when it ended and its `done` ran before this returned.
    bool run(std::function<void()> work, Done done = {});
    // No job waits for the share or for its `done`.
    bool idle() const;
    // Waits at most `ms` for every job, their `done` run on the way; true when none is left.
    bool finish(int ms);

private:
    struct Queue;
    // Runs the `done` of the jobs that ended, oldest first.
    void deliver(bool late);

    std::shared_ptr<Queue> queue;
    // Late answers wake the event loop through it, every answer passing through the queue.
    std::unique_ptr<Wakeup> wake;
};
