// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A class's data folder on a school's share, reached over SFTP: the robustness tests drive the
// window on it from a test process, the end-to-end tests the real program under Xvfb.

#include "datafiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <csignal>
#include <memory>
#include <pwd.h>
#include <unistd.h>
#include <utility>

// The class's working folder: a local one, or one on an sshfs mount of a folder served by an sshd
// of the test's own, on a port of its own. `skipped` says why there is none.
class SharedFolder {
public:
    explicit SharedFolder(bool overSsh) {
        if (!overSsh) {
            local = std::make_unique<WorkingFolder>();
            return;
        }
        const QString sshd = QStandardPaths::findExecutable(QStringLiteral("sshd"), {"/usr/sbin"});
        const QString sshfs = QStandardPaths::findExecutable(QStringLiteral("sshfs"));
        const QString keygen = QStandardPaths::findExecutable(QStringLiteral("ssh-keygen"));
        if (sshd.isEmpty() || sshfs.isEmpty() || keygen.isEmpty()) {
            skipped = QStringLiteral("sshd, sshfs or ssh-keygen is missing (scripts/setup.sh "
                                     "--tests installs them)");
            return;
        }
        if (!QFileInfo(QStringLiteral("/dev/fuse")).isWritable()) {
            skipped = QStringLiteral("/dev/fuse cannot be used here");
            return;
        }
        const QString keys = place.filePath(QStringLiteral("keys"));
        QDir().mkpath(keys);
        QDir().mkpath(remote());
        QDir().mkpath(mount());
        for (const char* key : {"host", "user"})
            if (QProcess::execute(keygen, {"-q", "-t", "ed25519", "-N", "", "-f",
                                           keys + u'/' + QLatin1String(key)}) != 0)
                skipped = QStringLiteral("ssh-keygen failed");
        QFile::copy(keys + "/user.pub", keys + "/authorized_keys");
        if (::geteuid() == 0)
            QDir().mkpath(QStringLiteral("/run/sshd"));
        const QString user = QString::fromLocal8Bit(::getpwuid(::geteuid())->pw_name);
        // A port taken by another program makes sshd stop at once: the next one is tried.
        for (int port = 22700 + ::getpid() % 1000; port < 24000 && skipped.isEmpty(); port += 7) {
            QFile config(keys + "/sshd_config");
            if (!config.open(QIODevice::WriteOnly))
                break;
            config.write(QStringLiteral("Port %1\nListenAddress 127.0.0.1\nHostKey %2/host\n"
                                        "AuthorizedKeysFile %2/authorized_keys\n"
                                        "PasswordAuthentication no\nStrictModes no\nUsePAM no\n"
                                        "PidFile none\nSubsystem sftp internal-sftp\n")
                             .arg(port)
                             .arg(keys)
                             .toUtf8());
            config.close();
            server.start(sshd, {"-D", "-e", "-f", config.fileName()});
            if (!server.waitForStarted(5000) || server.waitForFinished(300))
                continue;
            // sshfs's own caches as a school leaves them.
            mountCommand = {sshfs,
                            {user + "@127.0.0.1:" + remote(), "-p", QString::number(port), "-o",
                             "IdentityFile=" + keys + "/user", "-o", "BatchMode=yes", "-o",
                             "StrictHostKeyChecking=no", "-o", "UserKnownHostsFile=/dev/null"}};
            if (mountAt(mount())) {
                shared = mount() + "/classe";
                QDir().mkpath(shared);
                return;
            }
            server.kill();
            server.waitForFinished();
        }
        if (skipped.isEmpty())
            skipped = QStringLiteral("no sshfs mount could be made");
    }
    ~SharedFolder() {
        signalServer(SIGCONT);
        if (!second.isEmpty())
            unmount(secondMount());
        if (!shared.isEmpty()) {
            QDir(shared).removeRecursively();
            unmount(mount());
        }
        if (server.state() != QProcess::NotRunning) {
            server.terminate();
            server.waitForFinished(5000);
        }
    }

    // The share stops answering, as a server that hangs: its sshd and the sessions it serves
    // are stopped, and go on where they were once resumed.
    void pause() { signalServer(SIGSTOP); }
    void resume() { signalServer(SIGCONT); }

    // The same share mounted again, as a second computer of the class sees it, with caches of
    // its own: the class's folder there, or empty when it cannot be mounted.
    QString secondView() {
        if (shared.isEmpty() || !second.isEmpty())
            return second;
        QDir().mkpath(secondMount());
        if (mountAt(secondMount()))
            second = secondMount() + "/classe";
        return second;
    }

    QString path() const { return local ? local->path() : shared; }
    // The class's folder as the server holds it, past every mount's caches.
    QString serverPath() const { return local ? local->path() : remote() + "/classe"; }
    QString dataFolder() const { return dataFolderIn(path()); }
    QString dataFile(const QString& name) const { return dataFolder() + u'/' + name; }
    QString skipped;

private:
    void signalServer(int signal) {
        if (server.state() == QProcess::NotRunning)
            return;
        QList<qint64> processes{server.processId()};
        for (qsizetype i = 0; i < processes.size(); ++i) {
            QFile children(QStringLiteral("/proc/%1/task/%1/children").arg(processes[i]));
            if (children.open(QIODevice::ReadOnly))
                for (const QByteArray& child : children.readAll().simplified().split(' '))
                    if (child.toLongLong() > 0)
                        processes.append(child.toLongLong());
        }
        for (const qint64 process : processes)
            ::kill(static_cast<pid_t>(process), signal);
    }
    bool mountAt(const QString& where) const {
        QStringList arguments = mountCommand.second;
        arguments.insert(1, where);
        return QProcess::execute(mountCommand.first, arguments) == 0;
    }
    static void unmount(const QString& where) {
        const QString fusermount = QStandardPaths::findExecutable(QStringLiteral("fusermount3"));
        QProcess::execute(fusermount.isEmpty() ? QStringLiteral("umount") : fusermount,
                          fusermount.isEmpty() ? QStringList{where} : QStringList{"-u", where});
    }
    QString remote() const { return place.filePath(QStringLiteral("partage")); }
    QString secondMount() const { return place.filePath(QStringLiteral("monte-2")); }
    QString mount() const { return place.filePath(QStringLiteral("monte")); }

    std::unique_ptr<WorkingFolder> local;
    QTemporaryDir place;
    QProcess server;
    QString shared;
    QString second;
    std::pair<QString, QStringList> mountCommand; // the program, and its arguments less the place
};
