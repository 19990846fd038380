// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A full disk for a test (root only: isRoot()); the end-to-end tests use it without the window.

#include "root.h"

#include <QFile>
#include <QProcess>
#include <QtTest>

// A tmpfs of 64 KiB mounted for the life of the object; unmounted even when a check fails.
class SmallDisk {
public:
    explicit SmallDisk(const QString& mountPoint) : point(mountPoint) {
        QProcess mount;
        mount.setProcessChannelMode(QProcess::MergedChannels);
        mount.start(QStringLiteral("mount"),
                    {"-t", "tmpfs", "-o", "size=64k", "tmpfs", mountPoint});
        mounted = mount.waitForFinished() && mount.exitStatus() == QProcess::NormalExit &&
                  mount.exitCode() == 0;
        if (!mounted)
            failure = mount.errorString() + u' ' + QString::fromLocal8Bit(mount.readAll());
    }
    ~SmallDisk() {
        if (mounted)
            QProcess::execute(QStringLiteral("umount"), {point});
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool isMounted() const { return mounted; }
    QString why() const { return failure; }

    // Fills what room is left with one file of that name.
    static void fill(const QString& path) {
        QFile filler(path);
        QVERIFY(filler.open(QIODevice::WriteOnly));
        const QByteArray block(1024, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }

private:
    QString point;
    bool mounted = false;
    QString failure;
};
