// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QTimer;

// Setting a timer to the state or interval it already has changes nothing; in
// particular it does not restart the period, which QTimer::start() would.
void setTimerEnabled(QTimer* timer, bool enabled);
void setTimerInterval(QTimer* timer, int milliseconds);
