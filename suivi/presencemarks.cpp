// SPDX-License-Identifier: GPL-3.0-or-later
#include "presencemarks.h"

#include "backgroundread.h"
#include "classmodel.h"
#include "presence.h"

#include <QTimer>

// Keeps the marks of who is playing up to date in the class model. watch() reads at once on the
// caller's thread, then the timer's refresh() reads in the background and drops a result whose
// folder is no longer the watched one.
PresenceMarks::PresenceMarks(ClassModel* marked, QObject* parent)
    : QObject(parent), refreshTimer(new QTimer(this)), model(marked),
      reader(new BackgroundRead(this)) {
    refreshTimer->setInterval(kRefreshMs);
    connect(refreshTimer, &QTimer::timeout, this, &PresenceMarks::refresh);
    refreshTimer->start();
}

void PresenceMarks::watch(const QString& folder) {
    dataFolder = folder;
    model->setPlaying(playingNow(dataFolder, now()));
}

void PresenceMarks::refresh() {
    if (dataFolder.isEmpty() || reader->running())
        return;
    // Folder and time are copied into the task here, so the background reading does not touch this
    // object's members.
    reader->start(
        [folder = dataFolder, at = now()](ReadProgress&) { return playingNow(folder, at); },
        [this, folder = dataFolder](const QHash<QString, PresenceStamp>& playing) {
            // Another folder opened meanwhile is marked already.
            if (folder == dataFolder)
                model->setPlaying(playing);
        });
}

bool PresenceMarks::reading() const {
    return reader->running();
}
