// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The pupils' program's message boxes, found on the screen and answered with keys.

#include "session.h"

#include <QString>
#include <optional>

// The program's message boxes carry its name as their title.
inline const QString kMessageBoxTitle = QStringLiteral("^constellation$");

inline QString waitForBox(const Session& session, int timeoutMs, const QString& what) {
    return *waitFor(
        [&]() -> std::optional<QString> {
            const QStringList found = session.shownWindows(kMessageBoxTitle);
            if (found.isEmpty())
                return std::nullopt;
            return found.first();
        },
        timeoutMs, what);
}

// Answers a box with keys and waits until it is gone; the next box may already show.
inline void answerBox(Session& session, const QString& box, const QString& keys) {
    session.focus(box);
    session.key(keys);
    waitFor([&] { return !session.shownWindows(kMessageBoxTitle).contains(box); }, 5000,
            QStringLiteral("the message box to close"));
}
