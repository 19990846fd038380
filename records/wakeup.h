// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <functional>
#include <memory>

// Wakes the event loop of the thread that made it from any other thread: a counter that
// carries nothing itself, so that what the wake is for passes through its owner's own lock.
class Wakeup {
public:
    // Runs `woken` on the event loop after one or more wake() calls. Throws std::system_error.
    explicit Wakeup(std::function<void()> woken);
    ~Wakeup();
    Wakeup(const Wakeup&) = delete;
    Wakeup& operator=(const Wakeup&) = delete;

    // From any thread.
    void wake() const;

private:
    // An eventfd on Linux, an event object on Windows.
    qintptr handle;
    std::unique_ptr<QObject> notifier;
};
