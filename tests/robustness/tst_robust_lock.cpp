// SPDX-License-Identifier: GPL-3.0-or-later
// The pupil's save lock against the share's real speed: saves that all find a stopped save's
// lock at once, on a share whose renames and folder calls are slow, and saves made at the same
// instant through two sshfs mounts of one share, each with sshfs's caches as a school leaves them.

#include "datafiles.h"
#include "errors.h"
#include "latefaults.h"
#include "resultsfile.h"
#include "resultsmerge.h"
#include "savelock.h"
#include "sharedfolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <chrono>
#include <fcntl.h>
#include <latch>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace {

const QString kPupil = QStringLiteral("Zoé");
const QByteArray kFirst = "Niveau 1 : 25 points.";
constexpr int kTrials = 20;

QByteArray lineOf(int computer) {
    return "Niveau 1 : " + QByteArray::number(computer + 1) + " points.";
}

// One computer's save of its series over the file as it read it, tried again as the heartbeat
// does while the lock is held; how long it took to land, or -1 when it never did.
qint64 saveOwnSeries(const QString& path, int computer, qint64 withinMs) {
    QElapsedTimer clock;
    clock.start();
    const QList<QByteArray> known = splitLines(recorded(1, {kFirst}));
    const QByteArray content = recorded(1, {kFirst, lineOf(computer)});
    EarlierSave earlier;
    while (clock.elapsed() < withinMs) {
        try {
            saveMerged(path, known, content, earlier);
            return clock.elapsed();
        } catch (const AppError&) {
        }
    }
    return -1;
}

// Every computer's line once, after the first, whatever their order.
bool holdsEachOnce(const QByteArray& file, int computers) {
    const QList<QByteArray> lines = splitLines(file);
    if (lines.size() != kFirstSeriesLine + 1 + computers || lines.value(kFirstSeriesLine) != kFirst)
        return false;
    for (int computer = 0; computer < computers; ++computer)
        if (lines.count(lineOf(computer)) != 1)
            return false;
    return true;
}

// The lock of a save stopped ten seconds ago, made as that save made it.
void leaveStoppedSave(const QString& path) {
    const QDir folder = QFileInfo(path).dir();
    const QStringList before = entriesOf(folder.path());
    QString place;
    {
        const SaveLock probe(path);
        for (const QString& name : entriesOf(folder.path()))
            if (!before.contains(name))
                place = folder.filePath(name);
    }
    const QString holder = place + QStringLiteral("/00c0ffee00c0ffee");
    QVERIFY(QDir().mkpath(holder));
    const timespec old{static_cast<time_t>(QDateTime::currentSecsSinceEpoch() - 10), 0};
    const timespec times[2] = {old, old};
    for (const QString& made : {holder, place})
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(made).constData(), times, 0), 0);
}

} // namespace

class TestLock : public QObject {
    Q_OBJECT

private slots:
    void takeoverRaceOnASlowShare();
    void simultaneousSavesOnTwoMounts();
};

// Six computers wait on a stopped save's lock and all judge it stale at the same instant, on a
// share where each rename and folder call takes 20 ms: one takes it over, the others follow it,
// and every series lands once.
void TestLock::takeoverRaceOnASlowShare() {
    constexpr int kComputers = 6;
    for (int trial = 0; trial < kTrials; ++trial) {
        const QTemporaryDir folder;
        const QString path = folder.filePath(kPupil);
        writeBytes(path, recorded(1, {kFirst}));
        leaveStoppedSave(path);
        latefaults::slow(20, folder.path());

        std::vector<qint64> took(kComputers, -1);
        std::latch start(kComputers);
        std::vector<std::thread> computers;
        for (int computer = 0; computer < kComputers; ++computer)
            computers.emplace_back([&, computer] {
                start.arrive_and_wait();
                took[computer] = saveOwnSeries(path, computer, 20000);
            });
        for (std::thread& computer : computers)
            computer.join();
        latefaults::disarm();

        for (int computer = 0; computer < kComputers; ++computer)
            QVERIFY2(took[computer] >= 0, qPrintable(QStringLiteral("trial %1").arg(trial)));
        QVERIFY2(holdsEachOnce(fileBytes(path), kComputers), fileBytes(path).constData());
        QCOMPARE(entriesOf(folder.path()), QStringList{kPupil});
    }
}

// Two computers of a class save Zoé's series at the same instant, each through its own sshfs
// mount with the default caches, which keep a folder removed through the other in view for about
// twenty seconds: each series lands within five seconds.
void TestLock::simultaneousSavesOnTwoMounts() {
    SharedFolder share(true);
    if (!share.skipped.isEmpty())
        QSKIP(qPrintable(share.skipped));
    const QString secondView = share.secondView();
    if (secondView.isEmpty())
        QSKIP("the share could not be mounted a second time");
    const QStringList views{share.path(), secondView};
    for (int trial = 0; trial < kTrials; ++trial) {
        writeBytes(share.path() + u'/' + kPupil, recorded(1, {kFirst}));
        std::vector<qint64> took(2, -1);
        std::latch start(2);
        std::vector<std::thread> computers;
        for (int computer = 0; computer < 2; ++computer)
            computers.emplace_back([&, computer] {
                start.arrive_and_wait();
                took[computer] = saveOwnSeries(views[computer] + u'/' + kPupil, computer, 5000);
            });
        for (std::thread& computer : computers)
            computer.join();

        const QString where =
            QStringLiteral("trial %1: %2 ms and %3 ms").arg(trial).arg(took[0]).arg(took[1]);
        QVERIFY2(took[0] >= 0 && took[1] >= 0, qPrintable(where));
        const QByteArray file = fileBytes(share.serverPath() + u'/' + kPupil);
        QVERIFY2(holdsEachOnce(file, 2), qPrintable(where + file));
    }
}

QTEST_GUILESS_MAIN(TestLock)
#include "tst_robust_lock.moc"
