// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Rows about permissions run as nobody (through setpriv) when the test runs as root.

#include "root.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>

// Root reads and writes whatever the permissions say: a row about permissions runs, when the
// test runs as root, in a copy of the test program started as nobody.
class Unprivileged {
public:
    // Whether this process is that copy.
    static bool isCopy() { return qEnvironmentVariableIsSet(kVariable); }

    // True when the caller is to run the row itself: not root, or already the copy. Otherwise
    // runs the current row of `function` as nobody and checks that it passed.
    static bool runsHere(const char* function) {
        if (!isRoot() || isCopy())
            return true;
        const passwd* nobody = getpwnam("nobody");
        if (!nobody || !getgrnam("nogroup")) {
            QTest::qSkip("no user nobody and group nogroup", __FILE__, __LINE__);
            return false;
        }
        // A copy of the program, since the build folder may be closed to nobody.
        QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/unprivileged-XXXXXX"));
        [&] {
            QVERIFY(dir.isValid());
            QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
            const QString program = dir.path() + u'/' + QCoreApplication::applicationName();
            QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), program));
            QCOMPARE(::chmod(QFile::encodeName(program).constData(), 0755), 0);
            const QString home = dir.path() + QStringLiteral("/home");
            QVERIFY(QDir().mkpath(home));
            QCOMPARE(::chown(QFile::encodeName(home).constData(), nobody->pw_uid, nobody->pw_gid),
                     0);

            QProcess child;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QString::fromLatin1(kVariable), QStringLiteral("1"));
            environment.insert(QStringLiteral("HOME"), home);
            environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
            child.setProcessEnvironment(environment);
            child.setWorkingDirectory(dir.path());
            child.setProcessChannelMode(QProcess::MergedChannels);
            const QString row =
                QString::fromLatin1(function) + u':' + QString::fromUtf8(QTest::currentDataTag());
            child.start(QStringLiteral("setpriv"),
                        {"--reuid=nobody", "--regid=nogroup", "--clear-groups", program, row});
            QVERIFY2(child.waitForFinished(120000), qPrintable(child.errorString()));
            const QByteArray output = child.readAll();
            QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                     output.constData());
            const QByteArray passed =
                "::" + QByteArray(function) + '(' + QTest::currentDataTag() + ')';
            const QList<QByteArray> lines = output.split('\n');
            const bool rowPassed = std::ranges::any_of(lines, [&](const QByteArray& line) {
                return line.startsWith("PASS   : ") && line.endsWith(passed);
            });
            QVERIFY2(rowPassed && !output.contains("SKIP   : "), output.constData());
        }();
        return false;
    }

private:
    static constexpr char kVariable[] = "CONSTELLATION_TEST_UNPRIVILEGED";
};
