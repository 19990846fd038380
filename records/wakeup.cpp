// SPDX-License-Identifier: GPL-3.0-or-later
#include "wakeup.h"

#include <cerrno>
#include <system_error>

#ifdef _WIN32
#include <QWinEventNotifier>
#include <windows.h>

// An auto-reset event: one wait takes any number of wakes.
Wakeup::Wakeup(std::function<void()> woken)
    : handle(reinterpret_cast<qintptr>(CreateEventW(nullptr, FALSE, FALSE, nullptr))) {
    // CreateEventW returns null when it fails. The destructor does not run after a throw here, and
    // there is no handle to close yet.
    if (handle == 0)
        throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                                "CreateEvent");
    auto* events = new QWinEventNotifier(reinterpret_cast<HANDLE>(handle));
    notifier.reset(events);
    QObject::connect(events, &QWinEventNotifier::activated,
                     [woken = std::move(woken)] { woken(); });
}

Wakeup::~Wakeup() {
    // The notifier goes first, so that it never watches a closed handle.
    notifier.reset();
    CloseHandle(reinterpret_cast<HANDLE>(handle));
}

void Wakeup::wake() const {
    SetEvent(reinterpret_cast<HANDLE>(handle));
}
#else
#include <QSocketNotifier>
#include <sys/eventfd.h>
#include <unistd.h>

// Non-blocking, so that a read of a counter at zero returns at once and cannot hold the event
// loop.
Wakeup::Wakeup(std::function<void()> woken) : handle(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    if (handle < 0)
        throw std::system_error(errno, std::generic_category(), "eventfd");
    auto* readable = new QSocketNotifier(handle, QSocketNotifier::Read);
    notifier.reset(readable);
    QObject::connect(readable, &QSocketNotifier::activated,
                     [fd = static_cast<int>(handle), woken = std::move(woken)] {
                         // The read sets the counter back to zero; without it the descriptor stays
                         // readable and the notifier fires again and again. Three wakes before the
                         // loop comes round are read as one count of 3. It comes before woken(),
                         // so that a wake arriving meanwhile raises the counter anew and is not
                         // lost.
                         eventfd_t count = 0;
                         ::eventfd_read(fd, &count);
                         woken();
                     });
}

Wakeup::~Wakeup() {
    notifier.reset();
    ::close(static_cast<int>(handle));
}

void Wakeup::wake() const {
    ::eventfd_write(static_cast<int>(handle), 1);
}
#endif
