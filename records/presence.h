// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "datafolder.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

// Which computer plays for a pupil now: one line in "Eleves/Presence/NOM", beside "KAZOU", with
// the computer's name, the process id, the time the pupil was taken and the computer's boot. Its
// modification time is the heartbeat; a computer that stopped without removing it stops blocking
// once it is stale, and at once on the computer itself, where its process no longer runs.
struct PresenceStamp {
    QString computer; // empty when the file's content is not of this form
    qint64 pid = 0;
    QDateTime takenAt;
    // The kernel's boot id: two computers of one name (copies of one disk) never share it. Empty
    // in a line that names none.
    QString boot;
};

inline constexpr int kHeartbeatMs = 30 * 1000;
inline constexpr qint64 kStaleAfterSecs = 2 * 60;

// "./Eleves/Presence/" beside the data folder "./Eleves/KAZOU/".
QString presenceFolder(const QString& dataFolder);
// Empty for a name the registry refuses, so that no path leaves the presence folder.
QString presencePath(const QString& dataFolder, const QString& pupil);

// This computer's boot id, as a presence line names it (on Windows, the computer's own id and
// the minute it started); empty where the system gives none.
QString thisBoot();

QByteArray presenceLine(const PresenceStamp& stamp);
// Empty for anything not written by presenceLine.
std::optional<PresenceStamp> parsePresence(QByteArrayView bytes);

// Older than kStaleAfterSecs, or dated as far ahead.
bool isStale(const QDateTime& heartbeat, const QDateTime& now);

// Who holds the pupil: nothing when there is no presence file or a stale one, or one written in
// this boot of this computer by a process that no longer runs. A file whose content cannot be
// read still counts, as a stamp with no computer.
std::optional<PresenceStamp> freshPresence(const QString& path, const QDateTime& now);

// The pupils with a fresh presence file, by name, for the teacher.
QHash<QString, PresenceStamp> playingNow(const QString& dataFolder, const QDateTime& now);
// "joue en ce moment sur SALLE-3", for the teacher.
QString playingNowText(const PresenceStamp& holder);

// This program's presence for the one pupil it plays for. Writing never fails for the caller: a
// folder that refuses it lets the pupil play, and the next renewal tries again. A copy is the
// same presence, with the same settings: the window's share thread claims and gives it back on
// one while the heartbeat renews it.
class PresenceKeeper {
public:
    // This computer's clock: the time the pupil was taken, as the refusal elsewhere tells it.
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
    // The presence folder's clock, which gives the heartbeats their times: freshness is judged
    // on it alone, so that a computer whose clock is off judges as the others do.
    std::function<std::optional<QDateTime>(const QString& folder)> shareClock = folderClock;
    QString computer;
    qint64 pid = 0;

    PresenceKeeper();

    // Takes the pupil for this program; returns the holder when another program plays for them.
    std::optional<PresenceStamp> claim(const QString& dataFolder, const QString& pupil);
    // The heartbeat: writes the presence again while the file is this program's, makes it again
    // when it is gone, and leaves it alone when another program took the pupil since. The file
    // work runs on a thread of its own and returns at once; a heartbeat still under way (a share
    // that does not answer) makes this one do nothing.
    void renew();
    // Waits at most `ms` for the renewal under way; true when none is left.
    bool waitForRenewal(int ms) const;
    // Removes the presence file, if it is still this program's.
    void release();

    QString pupil() const;

private:
    bool isOwn(const PresenceStamp& stamp) const;
    QByteArray lineTakenAt(const QDateTime& takenAt) const;
    // The share's time now, or this computer's where nothing can be made in the folder.
    QDateTime shareNow(const QString& folder) const;
    // Shared with the renewal's thread.
    struct Renewal {
        std::atomic<bool> running{false};
        std::atomic<int> generation{0}; // counts the lets-go
    };

    // The pupil held: shared by the copies, which may work on two threads.
    struct Held {
        mutable std::mutex mutex;
        QString path;
        QString pupil;
        QDateTime takenAt;
    };

    std::shared_ptr<Renewal> renewal = std::make_shared<Renewal>();
    std::shared_ptr<Held> held = std::make_shared<Held>();
};
