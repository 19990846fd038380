// SPDX-License-Identifier: GPL-3.0-or-later
// Two computers of a class on one shared data folder, each the real window in a process of its
// own (sharer.cpp), given the same command at the same instant, many times over: two saves of
// one pupil keep both series, and of two claims of one pupil exactly one wins. And a computer
// whose clock is a day off, under faketime, judges another's presence as the others do. The
// races are run on a local folder and on one reached through sshfs, from an sshd that the test
// starts on this computer, as a school's share over SFTP.

#include "computer.h"
#include "datafiles.h"
#include "sharedfolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

namespace {

const QString kPupil = QStringLiteral("Zoé");
constexpr int kTrials = 50;

// Zoé registered at level 2 on the share, and a series of hers under way on the computer.
void playZoe(const SharedFolder& folder, Computer& computer) {
    QVERIFY(computer.started);
    writeBytes(folder.dataFile(kPupil), registered(2));
    QCOMPARE(computer.run("choose " + kPupil), QStringLiteral("loaded"));
    QCOMPARE(computer.run(QStringLiteral("play 0")), QStringLiteral("playing"));
}

} // namespace

class TestShare : public QObject {
    Q_OBJECT

private:
    static void places() {
        QTest::addColumn<bool>("overSsh");
        QTest::newRow("local folder") << false;
        QTest::newRow("sshfs") << true;
    }

private slots:
    void simultaneousSavesKeepBoth_data() { places(); }
    void simultaneousSavesKeepBoth();
    void simultaneousClaimsOneWins_data() { places(); }
    void simultaneousClaimsOneWins();
    void heartbeatOnAShareThatStopsAnswering();
    void seriesKeptWhileTheShareStopsAnswering();
    void clockADayOff_data();
    void clockADayOff();
};

// Without presence files to keep them apart (a file stands where their folder goes), two
// computers play Zoé and choose "Changer de joueur" at the same instant.
void TestShare::simultaneousSavesKeepBoth() {
    QFETCH(bool, overSsh);
    SharedFolder folder(overSsh);
    if (!folder.skipped.isEmpty())
        QSKIP(qPrintable(folder.skipped));
    QVERIFY(QDir().mkpath(folder.dataFolder()));
    writeBytes(folder.path() + "/Eleves/Presence", "pas un dossier");
    const QString path = folder.dataFile(kPupil);
    Computer first(folder.path(), QStringLiteral("SALLE-3"));
    Computer second(folder.path(), QStringLiteral("SALLE-5"));
    QVERIFY(first.started && second.started);
    int lost = 0;
    for (int trial = 1; trial <= kTrials; ++trial) {
        writeBytes(path, recorded(2, {"Niveau 1 : 30 points."}));
        for (Computer* computer : {&first, &second}) {
            QCOMPARE(computer->run(QStringLiteral("choose ")), QStringLiteral("refused"));
            QCOMPARE(computer->run("choose " + kPupil), QStringLiteral("loaded"));
        }
        QCOMPARE(first.run(QStringLiteral("play 8")), QStringLiteral("playing"));
        QCOMPARE(second.run(QStringLiteral("play 9")), QStringLiteral("playing"));

        first.send(QStringLiteral("change"));
        second.send(QStringLiteral("change"));
        QCOMPARE(first.reply(), QStringLiteral("recorded"));
        QCOMPARE(second.reply(), QStringLiteral("recorded"));

        const QList<QByteArray> lines = fileBytes(path).split('\n');
        const bool both = lines.size() == 6 && lines.contains("Niveau 2 : 8 points.") &&
                          lines.contains("Niveau 2 : 9 points.");
        if (!both)
            ++lost;
        QVERIFY2(
            lost == 0,
            qPrintable(
                QStringLiteral("trial %1: %2").arg(trial).arg(QString::fromUtf8(fileBytes(path)))));
    }
    QCOMPARE(first.boxes + second.boxes, QStringList());
    // Only the pupil is listed: nothing of the saves is left beside her file.
    QCOMPARE(entriesOf(folder.dataFolder()), QStringList{kPupil});
}

// Two computers choose Zoé at the same instant: one plays, the other is told where she plays.
void TestShare::simultaneousClaimsOneWins() {
    QFETCH(bool, overSsh);
    SharedFolder folder(overSsh);
    if (!folder.skipped.isEmpty())
        QSKIP(qPrintable(folder.skipped));
    QVERIFY(QDir().mkpath(folder.dataFolder()));
    writeBytes(folder.dataFile(kPupil), registered(2));
    Computer first(folder.path(), QStringLiteral("SALLE-3"));
    Computer second(folder.path(), QStringLiteral("SALLE-5"));
    QVERIFY(first.started && second.started);
    for (int trial = 1; trial <= kTrials; ++trial) {
        first.send("choose " + kPupil);
        second.send("choose " + kPupil);
        const QStringList answers{first.reply(), second.reply()};
        QVERIFY2(answers.count(QStringLiteral("loaded")) == 1 &&
                     answers.count(QStringLiteral("refused")) == 1,
                 qPrintable(QStringLiteral("trial %1: %2").arg(trial).arg(answers.join(", "))));
        QCOMPARE(first.boxes.size() + second.boxes.size(), 1);
        first.boxes.clear();
        second.boxes.clear();
        for (Computer* computer : {&first, &second})
            QCOMPARE(computer->run(QStringLiteral("choose ")), QStringLiteral("refused"));
        QVERIFY(!QFileInfo::exists(presenceFileIn(folder.path(), kPupil)));
    }
}

// The share's server stops answering while a pupil plays: the heartbeat's ticks and the
// answers come back at once, and once the server answers again the presence is renewed.
void TestShare::heartbeatOnAShareThatStopsAnswering() {
    SharedFolder folder(true);
    if (!folder.skipped.isEmpty())
        QSKIP(qPrintable(folder.skipped));
    Computer computer(folder.path(), QStringLiteral("SALLE-3"));
    playZoe(folder, computer);
    if (QTest::currentTestFailed())
        return;
    const QString presence = presenceFileIn(folder.path(), kPupil);
    const QByteArray held = fileBytes(presence);
    QVERIFY(held.startsWith("SALLE-3;"));

    folder.pause();
    QElapsedTimer away;
    away.start();
    QCOMPARE(computer.run(QStringLiteral("beat")), QStringLiteral("beaten"));
    QCOMPARE(computer.run(QStringLiteral("answer 3")), QStringLiteral("answered"));
    QCOMPARE(computer.run(QStringLiteral("beat")), QStringLiteral("beaten"));
    const qint64 answeredIn = away.elapsed();
    folder.resume();
    QVERIFY2(answeredIn < 2000, qPrintable(QString::number(answeredIn)));

    QCOMPARE(computer.run(QStringLiteral("renewed")), QStringLiteral("renewed"));
    QCOMPARE(fileBytes(presence), held);
    QCOMPARE(computer.boxes, QStringList());
}

// The share's server stops answering as the pupil changes: the window answers at once, the
// teacher is told, and the series and its answers are recorded once, as soon as the server
// answers again.
void TestShare::seriesKeptWhileTheShareStopsAnswering() {
    SharedFolder folder(true);
    if (!folder.skipped.isEmpty())
        QSKIP(qPrintable(folder.skipped));
    Computer computer(folder.path(), QStringLiteral("SALLE-3"));
    playZoe(folder, computer);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(computer.run(QStringLiteral("answer 3")), QStringLiteral("answered"));

    folder.pause();
    QElapsedTimer away;
    away.start();
    QCOMPARE(computer.run(QStringLiteral("change")), QStringLiteral("recorded"));
    QCOMPARE(computer.run(QStringLiteral("silent")), QStringLiteral("ticked"));
    const qint64 answeredIn = away.elapsed();
    folder.resume();
    QVERIFY2(answeredIn < 2000, qPrintable(QString::number(answeredIn)));
    QCOMPARE(computer.boxes, QStringList{QStringLiteral(
                                 "Le dossier des élèves ne répond pas ; la série est gardée et "
                                 "sera enregistrée dès qu'il répondra.")});

    QCOMPARE(computer.run(QStringLiteral("settled")), QStringLiteral("settled"));
    QCOMPARE(fileBytes(folder.dataFile(kPupil)), recorded(2, {"Niveau 2 : 3 points."}));
    // The heading, the three answers and the question on show.
    QCOMPARE(fileBytes(journalFileIn(folder.path(), kPupil)).count('\n'), 5);
    QVERIFY(!QFileInfo::exists(presenceFileIn(folder.path(), kPupil)));
    QCOMPARE(computer.boxes.size(), 1);
}

void TestShare::clockADayOff_data() {
    QTest::addColumn<QString>("skew");
    QTest::addColumn<int>("age"); // of the other computer's last heartbeat, on the share's clock
    QTest::addColumn<QString>("answer");
    for (const char* skew : {"+1d", "-1d"}) {
        QTest::addRow("%s, the other computer plays", skew) << skew << 10 << "refused";
        QTest::addRow("%s, the other computer stopped 2 min 30 s ago", skew)
            << skew << 150 << "loaded";
    }
}

// The share gives the files their times (faketime leaves them alone); the computer's own
// clock, a day ahead or behind, neither takes a pupil another computer holds nor keeps her
// blocked once that computer has stopped.
void TestShare::clockADayOff() {
    QFETCH(QString, skew);
    QFETCH(int, age);
    QFETCH(QString, answer);
    const QString faketime = QStandardPaths::findExecutable(QStringLiteral("faketime"));
    if (faketime.isEmpty())
        QSKIP("faketime is not installed (scripts/setup.sh --tests installs it)");
    WorkingFolder folder;
    folder.makeDataFolder();
    writeBytes(folder.dataFile(kPupil), registered(2));
    const QString presence = presenceFileIn(folder.path(), kPupil);
    QVERIFY(QDir().mkpath(QFileInfo(presence).path()));
    writeBytes(presence, presenceBy("SALLE-3", "2026-12-16T09:42:07"));
    setModified(presence, QDateTime::currentDateTime().addSecs(-age));
    QProcessEnvironment fake;
    fake.insert(QStringLiteral("NO_FAKE_STAT"), QStringLiteral("1"));
    fake.insert(QStringLiteral("FAKETIME_DONT_FAKE_MONOTONIC"), QStringLiteral("1"));

    Computer skewed(folder.path(), QStringLiteral("SALLE-5"),
                    QStringList{faketime, QStringLiteral("-f"), skew}, fake);
    QVERIFY(skewed.started);
    QCOMPARE(skewed.run("choose " + kPupil), answer);

    const QByteArray after = fileBytes(presence);
    QCOMPARE(after.startsWith("SALLE-3;"), answer == u"refused");
    QCOMPARE(skewed.boxes.size(), answer == u"refused" ? 1 : 0);
}

QTEST_GUILESS_MAIN(TestShare)
#include "tst_robust_share.moc"
