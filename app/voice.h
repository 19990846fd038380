// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "speech.h"

class QProcess;

// The French voice, in a program of its own started when a series is prepared, or at the first
// word to say: the speech libraries are never loaded into the window's program, and a speech
// server that hangs or is missing never holds up the window. When there is no voice, it is silent
// for the rest of the run and a line on standard error says why, once.
class Voice : public Speech {
public:
    Voice() = default;
    ~Voice() override;
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;

    void prepare() override;
    void say(const QString& text) override;
    void withdraw() override;

private:
    void start();
    void giveUp(const QString& why);

    QProcess* speaker = nullptr;
    bool silent = false;
    // A text has been handed over since the last withdrawal.
    bool handedOver = false;
};
