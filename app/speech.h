// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// What the window says aloud; the real voice, or a test's record of what it was handed.
class Speech {
public:
    virtual ~Speech() = default;
    // Gets ready to speak, so that the first text is heard as fast as the others; returns at
    // once.
    virtual void prepare() {}
    // Starts saying the text in place of anything still being said, and returns at once.
    virtual void say(const QString& text) = 0;
    // What was asked for and has not started yet is too late now, and is not said; what is being
    // said ends by itself.
    virtual void withdraw() = 0;
};
