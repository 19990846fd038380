/*
 * Asks which pupils are playing, at once when a folder is given and then at each tick, and hands
 * the answer to the class model; without a folder the ticks do nothing.
 */
#include "suivi/presencemarks.h"

#include "core/presence.h"
#include "suivi/classmodel.h"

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
