// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A class's working folder on a school's Samba share, reached through smbnetfs by one client or
// several, each with caches of its own: tests/smbshare.sh serves it from an smbd of the test's
// own, in a network of its own. The program that includes this defines SMB_SHARE_SCRIPT.

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <unistd.h>

class SmbFolder {
public:
    explicit SmbFolder(int clients) {
        for (const char* tool : {"smbd", "smbnetfs", "unshare", "ip", "fusermount3"})
            if (QStandardPaths::findExecutable(QLatin1String(tool), {"/usr/sbin", "/usr/bin"})
                    .isEmpty())
                skipped = QStringLiteral("%1 is missing (scripts/setup.sh --tests installs it)")
                              .arg(QLatin1String(tool));
        if (skipped.isEmpty() && ::geteuid() != 0)
            skipped = QStringLiteral("a network of its own for the share needs root");
        if (skipped.isEmpty() && !QFileInfo(QStringLiteral("/dev/fuse")).isWritable())
            skipped = QStringLiteral("/dev/fuse cannot be used here");
        if (!skipped.isEmpty())
            return;
        server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        server.start(QStringLiteral("unshare"), {"--net", "bash", QStringLiteral(SMB_SHARE_SCRIPT),
                                                 place.path(), QString::number(clients)});
        const bool ready = server.waitForStarted(5000) && server.waitForReadyRead(30000) &&
                           server.readLine().trimmed() == "ready";
        if (!ready)
            skipped = QStringLiteral("the Samba share could not be served or mounted");
    }
    ~SmbFolder() {
        if (server.state() == QProcess::NotRunning)
            return;
        server.closeWriteChannel();
        if (!server.waitForFinished(15000))
            server.kill();
    }
    SmbFolder(const SmbFolder&) = delete;
    SmbFolder& operator=(const SmbFolder&) = delete;

    // The class's folder as a client sees it, from 0.
    QString path(int client = 0) const {
        return place.filePath(QStringLiteral("monte-%1/127.0.0.1/classe").arg(client + 1));
    }
    // The same as the server holds it, past every client's caches.
    QString serverPath() const { return place.filePath(QStringLiteral("partage")); }
    QString skipped;

private:
    QTemporaryDir place;
    QProcess server;
};
