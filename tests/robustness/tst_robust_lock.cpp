// SPDX-License-Identifier: GPL-3.0-or-later
// The pupil's save lock and the save against the share's real speed: saves that all find a stopped
// save's lock at once, on a share whose renames and folder calls are slow; saves made at the same
// instant through two sshfs mounts of one share, each with sshfs's caches as a school leaves them,
// and through two smbnetfs clients of a Samba share; on Samba, a replace refused while another
// client reads the file, and saves of two clients in turn, each over the other's file.

#include "datafiles.h"
#include "errors.h"
#include "latefaults.h"
#include "resultsfile.h"
#include "resultsmerge.h"
#include "savelock.h"
#include "sharedfolder.h"
#include "smbfolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <chrono>
#include <fcntl.h>
#include <latch>
#include <memory>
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
    void simultaneousSavesOnTwoMounts_data();
    void simultaneousSavesOnTwoMounts();
    void replaceRefusedWhileAnotherClientReads();
    void savesInTurnOnTwoClients();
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

void TestLock::simultaneousSavesOnTwoMounts_data() {
    QTest::addColumn<bool>("samba");
    QTest::newRow("sshfs") << false;
    QTest::newRow("Samba through smbnetfs") << true;
}

// Two computers of a class save Zoé's series at the same instant, each through a mount of its own:
// sshfs's default caches keep a folder removed through the other in view for about twenty
// seconds, smbnetfs's for about one. Each series lands within five seconds.
void TestLock::simultaneousSavesOnTwoMounts() {
    QFETCH(bool, samba);
    std::unique_ptr<SharedFolder> sftp;
    std::unique_ptr<SmbFolder> smb;
    QStringList views;
    QString server;
    if (samba) {
        smb = std::make_unique<SmbFolder>(2);
        if (!smb->skipped.isEmpty())
            QSKIP(qPrintable(smb->skipped));
        views = QStringList{smb->path(0), smb->path(1)};
        server = smb->serverPath();
    } else {
        sftp = std::make_unique<SharedFolder>(true);
        if (!sftp->skipped.isEmpty())
            QSKIP(qPrintable(sftp->skipped));
        const QString secondView = sftp->secondView();
        if (secondView.isEmpty())
            QSKIP("the share could not be mounted a second time");
        views = QStringList{sftp->path(), secondView};
        server = sftp->serverPath();
    }
    for (int trial = 0; trial < kTrials; ++trial) {
        writeBytes(views[0] + u'/' + kPupil, recorded(1, {kFirst}));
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
        const QByteArray file = fileBytes(server + u'/' + kPupil);
        QVERIFY2(holdsEachOnce(file, 2), qPrintable(where + file));
    }
}

// The teachers' program on another client reads Zoé's file while her series is saved: Samba
// refuses to replace a file held open, and the save lands once the reader lets go, without an
// error.
void TestLock::replaceRefusedWhileAnotherClientReads() {
    const SmbFolder share(2);
    if (!share.skipped.isEmpty())
        QSKIP(qPrintable(share.skipped));
    const QString path = share.path(0) + u'/' + kPupil;
    writeBytes(path, recorded(1, {kFirst}));
    QFile reading(share.path(1) + u'/' + kPupil);
    QVERIFY(reading.open(QIODevice::ReadOnly));
    std::thread reader([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        reading.close();
    });

    const qint64 took = saveOwnSeries(path, 0, 1);
    reader.join();

    QVERIFY2(took >= 400 && took < 2500, qPrintable(QString::number(took)));
    QCOMPARE(fileBytes(share.serverPath() + u'/' + kPupil), recorded(1, {kFirst, lineOf(0)}));
}

// Two clients save Zoé's series in turn, a fifth of a second apart, each over the file the other
// has just replaced, whose length its cache still holds as it was: every series lands, in order.
void TestLock::savesInTurnOnTwoClients() {
    const SmbFolder share(2);
    if (!share.skipped.isEmpty())
        QSKIP(qPrintable(share.skipped));
    constexpr int kSeries = 60;
    writeBytes(share.path(0) + u'/' + kPupil, recorded(1, {kFirst}));
    QList<QByteArray> lines{kFirst};
    QList<QByteArray> known[2] = {splitLines(recorded(1, {kFirst})),
                                  splitLines(recorded(1, {kFirst}))};
    for (int series = 0; series < kSeries; ++series) {
        const int client = series % 2;
        const QString path = share.path(client) + u'/' + kPupil;
        // Each client read the file last when it wrote it: its own series since come after.
        QList<QByteArray> history = known[client].mid(kHeadingLine);
        history.append(lineOf(series));
        const QByteArray last = history.takeLast();
        const QByteArray content = recordedForm(1, history, QString::fromUtf8(last));
        EarlierSave earlier;
        known[client] = splitLines(saveMerged(path, known[client], content, earlier));
        lines.append(lineOf(series));
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    QCOMPARE(fileBytes(share.serverPath() + u'/' + kPupil), recorded(1, lines));
}

QTEST_GUILESS_MAIN(TestLock)
#include "tst_robust_lock.moc"
