// SPDX-License-Identifier: GPL-3.0-or-later
#include "timers.h"

#include <QTimer>

// Each setter compares first and changes the QTimer only on a difference.
void setTimerEnabled(QTimer* timer, bool enabled) {
    if (timer->isActive() == enabled)
        return;
    if (enabled)
        timer->start();
    else
        timer->stop();
}

void setTimerInterval(QTimer* timer, int milliseconds) {
    // On an active timer, setInterval() restarts the period even for an equal value.
    if (timer->interval() != milliseconds)
        timer->setInterval(milliseconds);
}
