// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// Keeps a pupil's results file to one save at a time, whichever computer makes it, for as long as
// the save reads, merges and replaces the file. The lock is a folder beside the file holding one
// folder named by its holder's token. It is made under a name of its own and renamed into place,
// so that the share's server, not a computer's cached view of the folder, says whether it is free;
// a lock older than a few seconds on the share's clock is left by a program stopped in its save
// and is taken over by renaming its holder's token to one's own, which only one waiter can do.
// Where no lock can be made (the folder refuses it) the save goes on without it.
class SaveLock {
public:
    // Throws AppError, in French, when another save holds the lock for longer than a save takes,
    // or when a stale lock cannot be taken over: the caller keeps what it was to write.
    explicit SaveLock(const QString& path);
    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    // What a save left in a folder when it stopped on the way: the lock's folders under their own
    // names, "<lock>-<token>". The folder's tidying removes them once they are old.
    static bool isLeftLockFolder(const QString& name);

private:
    QByteArray lock;  // the lock's place
    QByteArray own;   // its name of its own, while it is not in place; empty when none was made
    QByteArray token; // the holder's folder inside it, ours
    bool held = false;
};
