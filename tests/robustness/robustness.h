#pragma once

// Helpers shared by the robustness tests: driving the window through its signals, a small
// disk, and running a test row without root's privileges.

#include "app/tform1.h"
#include "testsupport.h"

#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace robust {

inline bool isRoot() {
    return geteuid() == 0;
}

// One tick of a timer through its timeout signal, so that its handler runs under the window's
// guard as a real tick does; nothing waits for real time.
inline void tick(QTimer* timer) {
    QVERIFY(QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection));
}

// An answer typed and validated with "Valider", then the pause up to the next question.
inline void answer(TForm1& form, bool right) {
    const int number = form.state.nombre;
    form.Edit1->setText(QString::number(right ? number : number % 99 + 1));
    form.BitBtn5->click();
    for (int i = 0; i < 5; ++i)
        tick(form.Timer3);
}

// The series clock up to its hundredth tick, which ends the series.
inline void endSeries(TForm1& form) {
    while (form.state.nbquestions < 100 && !QTest::currentTestFailed())
        tick(form.Timer2);
}

inline QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// A tmpfs of 64 KiB mounted for the life of the object (root only).
class SmallDisk {
public:
    explicit SmallDisk(const QString& mountPoint) : point(mountPoint) {
        mounted = QProcess::execute(QStringLiteral("mount"),
                                    {"-t", "tmpfs", "-o", "size=64k", "tmpfs", mountPoint}) == 0;
    }
    ~SmallDisk() {
        if (mounted)
            QProcess::execute(QStringLiteral("umount"), {point});
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool isMounted() const { return mounted; }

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
};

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
        QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/robust-XXXXXX"));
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
    static constexpr char kVariable[] = "CONSTELLATION_ROBUST_UNPRIVILEGED";
};

} // namespace robust
