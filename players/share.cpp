// SPDX-License-Identifier: GPL-3.0-or-later
// A data folder on a share that stops answering: the pupil goes on, what waits for it is kept,
// and after a few seconds the teacher is told.
#include "messagebox.h"
#include "messages.h"
#include "tform1.h"

#include <QTimer>
#include <utility>

void TForm1::shareLate() {
    if (!shareTimer->isActive())
        shareTimer->start();
}

void TForm1::shareTimerTimer() {
    shareTimer->stop();
    if (share.idle() || std::exchange(toldShareSilent, true))
        return;
    const bool kept = recorder.waitingSeries() > 0 || journal.linesUnderWay() > 0;
    showMessage(this, silentShareText(kept));
}
