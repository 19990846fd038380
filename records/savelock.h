// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <atomic>

class QString;

// Keeps a pupil's results file to one save at a time, whichever computer makes it: a folder made
// beside the file (mkdir is an exclusive create on local folders, NFS, SMB and SFTP alike) for as
// long as the save reads, merges and replaces the file. A lock that stays unchanged for a few
// seconds is left by a program stopped in its save and is taken over. Where no lock can be made
// (the folder refuses it, a pupil's file bears its name) the save goes on without it.
class SaveLock {
public:
    explicit SaveLock(const QString& path);
    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    // How long a lock stays unchanged before it is taken for a stopped save's: a save takes
    // milliseconds. Tests make it short.
    static inline std::atomic<int> staleAfterMs = 5000;

private:
    QByteArray folder; // empty when not held
};
