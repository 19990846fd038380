// SPDX-License-Identifier: GPL-3.0-or-later
// A data folder on a share that stops answering: the pupil goes on, what waits for it is kept,
// and after a few seconds the teacher is told.
#include "messagebox.h"
#include "tform1.h"

#include <QTimer>
#include <utility>

namespace {
const QString kSilent = QStringLiteral("Le dossier des élèves ne répond pas");
const QString kSeriesKept =
    QStringLiteral(" ; la série est gardée et sera enregistrée dès qu'il répondra.");
} // namespace

void TForm1::shareLate() {
    if (!shareTimer->isActive())
        shareTimer->start();
}

void TForm1::shareTimerTimer() {
    shareTimer->stop();
    if (share.idle() || std::exchange(toldShareSilent, true))
        return;
    const bool kept = recorder.waitingSeries() > 0 || journal.linesUnderWay() > 0;
    showMessage(this, kSilent + (kept ? kSeriesKept : QStringLiteral(".")));
}
