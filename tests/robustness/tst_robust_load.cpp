// SPDX-License-Identifier: GPL-3.0-or-later
// A class of 30 pupils on six computers, each the real window in a process of its own
// (sharer.cpp), saving series as fast as they are given, while the teachers' program reads the
// class every two seconds (--csv) and its window stays open on it: on a local folder and on two
// sshfs mounts of one share. No series is lost or written twice, and no computer shows an error.
// Each kind of share runs for a minute; CONSTELLATION_LOAD_SECONDS sets another length (600 for the
// ten minutes the README reports).

#include "computer.h"
#include "datafiles.h"
#include "sharedfolder.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QtTest>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int kComputers = 6;
constexpr int kPupilsEach = 5;
constexpr int kFirstSeries = 3; // the label, the level and the heading come first

QString pupilName(int computer, int pupil) {
    return QStringLiteral("Élève %1-%2").arg(computer + 1).arg(pupil + 1);
}

// The teachers' program: its window on the class, and its CSV read every two seconds.
class Teacher {
public:
    explicit Teacher(const QString& eleves) : eleves(eleves) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        window.setProcessEnvironment(environment);
        window.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        window.start(QStringLiteral(SUIVI_EXE), {eleves});
        window.waitForStarted(10000);
        clock.start();
    }
    ~Teacher() {
        window.terminate();
        if (!window.waitForFinished(10000))
            window.kill();
    }
    // Starts the next reading once two seconds have passed since the last began.
    void readWhenDue() {
        if (reading.state() != QProcess::NotRunning) {
            if (!reading.waitForFinished(0))
                return;
        }
        if (reading.exitStatus() == QProcess::NormalExit && reading.exitCode() != 0)
            ++failedReadings;
        if (clock.elapsed() < 2000 * readings)
            return;
        reading.start(QStringLiteral(SUIVI_EXE), {QStringLiteral("--csv"), eleves});
        ++readings;
    }

    QString eleves;
    QProcess window;
    QProcess reading;
    QElapsedTimer clock;
    int readings = 0;
    int failedReadings = 0;
};

} // namespace

class TestLoad : public QObject {
    Q_OBJECT

private slots:
    void classUnderLoad_data();
    void classUnderLoad();
};

void TestLoad::classUnderLoad_data() {
    QTest::addColumn<QString>("share");
    QTest::newRow("local folder") << QStringLiteral("local");
    QTest::newRow("two sshfs mounts") << QStringLiteral("sshfs");
}

void TestLoad::classUnderLoad() {
    QFETCH(QString, share);
    const int seconds = qEnvironmentVariableIntValue("CONSTELLATION_LOAD_SECONDS") > 0
                            ? qEnvironmentVariableIntValue("CONSTELLATION_LOAD_SECONDS")
                            : 60;
    SharedFolder folder(share == u"sshfs");
    if (!folder.skipped.isEmpty())
        QSKIP(qPrintable(folder.skipped));
    QStringList views{folder.path()}; // the working folder as each computer sees it, in turn
    if (share == u"sshfs") {
        views.append(folder.secondView());
        if (views.last().isEmpty())
            QSKIP("the share could not be mounted a second time");
    }
    const QString server = folder.serverPath();
    QVERIFY(QDir().mkpath(views.first() + QStringLiteral("/Eleves/KAZOU")));
    for (int computer = 0; computer < kComputers; ++computer)
        for (int pupil = 0; pupil < kPupilsEach; ++pupil)
            writeBytes(views.first() + QStringLiteral("/Eleves/KAZOU/") +
                           pupilName(computer, pupil),
                       kNewPlayer);

    std::vector<std::unique_ptr<Computer>> computers;
    for (int computer = 0; computer < kComputers; ++computer) {
        computers.push_back(std::make_unique<Computer>(views[computer % views.size()],
                                                       QStringLiteral("SALLE-%1").arg(computer)));
        QVERIFY(computers.back()->started);
    }
    Teacher teacher(views.first() + QStringLiteral("/Eleves"));

    QElapsedTimer clock;
    clock.start();
    // Every computer is given each command at the same instant; an empty answer is any answer.
    const auto everyone = [&](const std::function<QString(int)>& command, const QString& answer) {
        for (int computer = 0; computer < kComputers; ++computer)
            computers[computer]->send(command(computer));
        for (int computer = 0; computer < kComputers; ++computer) {
            const QString got = computers[computer]->reply();
            QVERIFY2(answer.isEmpty() || got == answer,
                     qPrintable(QStringLiteral("SALLE-%1: %2 after %3 ms; %4")
                                    .arg(computer)
                                    .arg(got)
                                    .arg(clock.elapsed())
                                    .arg(computers[computer]->boxes.join(u'|'))));
        }
    };
    QList<QList<QByteArray>> played(kComputers * kPupilsEach);
    QList<qint64> saveTimes;
    for (int round = 0; clock.elapsed() < seconds * 1000; ++round) {
        const int pupil = round % kPupilsEach;
        const int points = 1 + round % 20; // no promotion: every line names level 1
        // A share slower than the window's patience answers the choice late: the list comes
        // once it does.
        everyone([&](int computer) { return "choose " + pupilName(computer, pupil); }, {});
        everyone([](int) { return QStringLiteral("settled"); }, QStringLiteral("settled"));
        everyone([](int) { return QStringLiteral("shown"); }, QStringLiteral("loaded"));
        if (QTest::currentTestFailed())
            return;
        everyone([&](int) { return QStringLiteral("play %1").arg(points); },
                 QStringLiteral("playing"));
        QElapsedTimer save;
        save.start();
        everyone([](int) { return QStringLiteral("change"); }, QStringLiteral("recorded"));
        saveTimes.append(save.elapsed());
        if (QTest::currentTestFailed())
            return;
        for (int computer = 0; computer < kComputers; ++computer)
            played[computer * kPupilsEach + pupil].append(
                "Niveau 1 : " + QByteArray::number(points) + " points.");
        teacher.readWhenDue();
    }
    everyone([](int) { return QStringLiteral("settled"); }, QStringLiteral("settled"));

    qsizetype lost = 0;
    qsizetype doubled = 0;
    for (int computer = 0; computer < kComputers; ++computer)
        for (int pupil = 0; pupil < kPupilsEach; ++pupil) {
            const QList<QByteArray> expected = played[computer * kPupilsEach + pupil];
            const QByteArray file =
                fileBytes(server + QStringLiteral("/Eleves/KAZOU/") + pupilName(computer, pupil));
            QList<QByteArray> lines = file.split('\n').mid(kFirstSeries);
            lines.removeAll(QByteArray()); // the registration's form ends with a line end
            lost += std::max<qsizetype>(0, expected.size() - lines.size());
            doubled += std::max<qsizetype>(0, lines.size() - expected.size());
            QCOMPARE(lines, expected);
        }
    QStringList boxes;
    for (const auto& computer : computers)
        boxes += computer->boxes;
    std::sort(saveTimes.begin(), saveTimes.end());
    qInfo("%s: %lld saves in %d s, %lld lost, %lld doubled, %lld boxes; six saves at once took "
          "%lld ms in the median, %lld ms at most; %d teachers' readings, %d failed",
          qPrintable(share), static_cast<long long>(saveTimes.size()) * kComputers, seconds,
          static_cast<long long>(lost), static_cast<long long>(doubled),
          static_cast<long long>(boxes.size()),
          static_cast<long long>(saveTimes.value(saveTimes.size() / 2)),
          static_cast<long long>(saveTimes.value(saveTimes.size() - 1)), teacher.readings,
          teacher.failedReadings);
    QCOMPARE(boxes, QStringList());
    QCOMPARE(teacher.failedReadings, 0);
    QVERIFY(teacher.readings > 0);
    QCOMPARE(teacher.window.state(), QProcess::Running);
}

QTEST_GUILESS_MAIN(TestLoad)
#include "tst_robust_load.moc"
