// Two computers of a class on one shared data folder, each the real window in a process of its
// own (sharer.cpp), given the same command at the same instant, many times over: two saves of
// one pupil keep both series, and of two claims of one pupil exactly one wins. And a computer
// whose clock is a day off, under faketime, judges another's presence as the others do.

#include "datafiles.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>
#include <memory>

namespace {

const QString kPupil = QStringLiteral("Zoé");
constexpr int kTrials = 50;

// One computer: the sharer in the class's working folder, under its own name.
class Computer {
public:
    // `wrapper`: a command that runs the sharer, with its environment.
    Computer(const QString& workingFolder, const QString& name, const QStringList& wrapper = {},
             const QProcessEnvironment& extra = {}) {
        process.setWorkingDirectory(workingFolder);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(extra);
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QStringList arguments = wrapper.mid(1);
        arguments << QStringLiteral(ROBUST_SHARER) << name;
        process.start(wrapper.isEmpty() ? QStringLiteral(ROBUST_SHARER) : wrapper.first(),
                      wrapper.isEmpty() ? QStringList{name} : arguments);
        started = process.waitForStarted(10000) && reply() == u"ready";
    }
    ~Computer() {
        send(QStringLiteral("quit"));
        if (!process.waitForFinished(10000))
            process.kill();
    }

    void send(const QString& command) {
        process.write(command.toUtf8() + '\n');
        process.waitForBytesWritten(1000);
    }
    // The command's answer; message boxes shown on the way in `boxes`.
    QString reply() {
        for (;;) {
            while (!process.canReadLine())
                if (!process.waitForReadyRead(20000))
                    return QStringLiteral("<no answer>");
            const QString line = QString::fromUtf8(process.readLine()).chopped(1);
            if (!line.startsWith(u"box: "))
                return line;
            boxes.append(line.mid(5));
        }
    }
    QString run(const QString& command) {
        send(command);
        return reply();
    }

    QProcess process;
    bool started = false;
    QStringList boxes;
};

} // namespace

class TestShare : public QObject {
    Q_OBJECT

private slots:
    void simultaneousSavesKeepBoth();
    void simultaneousClaimsOneWins();
    void clockADayOff_data();
    void clockADayOff();
};

// Without presence files to keep them apart (a file stands where their folder goes), two
// computers play Zoé and choose "Changer de joueur" at the same instant.
void TestShare::simultaneousSavesKeepBoth() {
    WorkingFolder folder;
    folder.makeDataFolder();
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
    WorkingFolder folder;
    folder.makeDataFolder();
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
