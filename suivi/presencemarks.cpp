// SPDX-License-Identifier: GPL-3.0-or-later
#include "presencemarks.h"

#include "classmodel.h"
#include "presence.h"

#include <QTimer>

PresenceMarks::PresenceMarks(ClassModel* marked, QObject* parent)
    : QObject(parent), refreshTimer(new QTimer(this)), model(marked) {
    refreshTimer->setInterval(kRefreshMs);
    connect(refreshTimer, &QTimer::timeout, this, &PresenceMarks::refresh);
    refreshTimer->start();
}

void PresenceMarks::watch(const QString& folder) {
    dataFolder = folder;
    refresh();
}

void PresenceMarks::refresh() {
    if (!dataFolder.isEmpty())
        model->setPlaying(playingNow(dataFolder, now()));
}
