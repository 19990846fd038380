// SPDX-License-Identifier: GPL-3.0-or-later
// A pupil's file and journal under SIGKILL. The recorder (recorder.cpp) records series through
// the window's handlers in a loop; it is killed at random moments, then at each step of a save
// and of the journal's append. After every kill the file holds exactly one complete content, the
// one before a save or the one after it, the data folder lists the pupil alone, and the journal
// holds every line it held before, followed by whole lines of the series and at most one cut.
// The pupil's presence file is a whole line or none, and 2 min 30 s later the pupil plays again.

#include "datafolder.h"
#include "historylist.h"
#include "journal.h"
#include "presence.h"
#include "recording.h"
#include "testsupport.h"
#include "tform1.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QtTest>
#include <chrono>
#include <csignal>
#include <random>
#include <sys/stat.h>

namespace {

const QString kPupil = QStringLiteral("Léa");
constexpr int kHistoryLines = 2000;
// Random kills for each kind of file system.
constexpr int kRandomKills = 150;

enum class Temporaries { Unnamed, Named };

QStringList recorderArguments(Temporaries temporaries) {
    QStringList arguments{kPupil};
    if (temporaries == Temporaries::Named)
        arguments.append(QStringLiteral("--named-temporaries"));
    return arguments;
}

// The pupil's file before the recorder starts: a long history, so that a save takes many
// pages and a kill in its middle has room to land.
QByteArray startingFile() {
    QList<QByteArray> history;
    for (int i = 0; i < kHistoryLines; ++i)
        history.append("Niveau " + QByteArray::number(1 + i % 12) + " : " +
                       QByteArray::number(i % 40) + " points.");
    return recorded(recording::kLevel, history);
}

qint64 sizeOf(const QString& path) {
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_size : -1;
}

// What the kills left in the classroom, the recorder's working folder, with the pupil's file
// as it was before each run.
class AfterKills {
public:
    AfterKills() : start(startingFile()) {}
    QString workingFolder() const { return room.folder.path(); }
    QString dataFolder() const { return room.data() + u'/'; }
    QString pupilFile() const { return room.file(kPupil); }
    QString journalFile() const { return room.journalOf(kPupil); }
    QString presenceFile() const { return room.presenceOf(kPupil); }

    void reset() {
        QFile::remove(pupilFile());
        writeBytes(pupilFile(), start);
    }

    // The file holds one complete content and only the pupil is listed. Folders left by a
    // save (never players) are counted and removed for the next run.
    void check(const QString& when) {
        const QByteArray bytes = fileBytes(pupilFile());
        const int series = recording::seriesIn(bytes, start);
        QVERIFY2(series >= 0, qPrintable(QStringLiteral("%1: the file is no complete content: "
                                                        "%2 bytes, ending with \"%3\"")
                                             .arg(when)
                                             .arg(bytes.size())
                                             .arg(QString::fromUtf8(bytes.right(60)))));
        mostSeries = std::max(mostSeries, series);
        if (series > 0)
            ++killsAfterASave;
        const FolderListing listing = listDataFolder(dataFolder());
        QVERIFY2(listing.players == QStringList{kPupil},
                 qPrintable(when + ": listed as players: " + listing.players.join(" | ")));
        for (const QString& name : listing.folders) {
            if (name == u"." || name == u"..")
                continue;
            ++foldersLeft;
            QVERIFY(QDir(dataFolder() + name).removeRecursively());
        }
        checkJournal(when);
        checkPresence(when);
    }

    // A kill leaves the presence file whole, or none; two and a half minutes later, without
    // the heartbeat of the killed program, it no longer stops the pupil from playing.
    void checkPresence(const QString& when) {
        const QString folder = presenceFolder(dataFolder());
        const FolderListing listing = listDataFolder(folder);
        QVERIFY2(listing.players.isEmpty() || listing.players == QStringList{kPupil},
                 qPrintable(when + ": presence files: " + listing.players.join(" | ")));
        for (const QString& name : listing.folders)
            if (name != u"." && name != u"..")
                QVERIFY(QDir(folder + name).removeRecursively());
        if (listing.players.isEmpty())
            return;
        const QByteArray bytes = fileBytes(presenceFile());
        QVERIFY2(parsePresence(bytes).has_value(),
                 qPrintable(when + ": the presence file is no whole line: " + bytes.toHex()));
        const QDateTime later = QDateTime::currentDateTime().addSecs(150);
        PresenceKeeper next;
        next.shareClock = [later](const QString&) { return std::optional(later); };
        QVERIFY2(!next.claim(dataFolder(), kPupil).has_value(),
                 qPrintable(when + ": the pupil is still refused 2 min 30 s later"));
        next.release();
        QVERIFY(!QFileInfo::exists(presenceFile()));
    }

    // The journal, kept from run to run, only grows: what it held is still there byte for byte,
    // and what was added reads as the recorder's lines, but for one line cut by the kill.
    void checkJournal(const QString& when) {
        const QByteArray bytes = fileBytes(journalFile());
        if (bytes == "<missing>")
            return;
        QVERIFY2(bytes.startsWith(journalBytes), qPrintable(when + ": the journal was rewritten"));
        const Journal journal = parseJournal(bytes);
        QVERIFY2(journal.entries.size() >= journalEntries.size() &&
                     journal.entries.first(journalEntries.size()) == journalEntries,
                 qPrintable(when + ": earlier journal lines no longer read"));
        QVERIFY2(journal.skipped - journalSkipped <= 1,
                 qPrintable(when + QStringLiteral(": %1 journal lines skipped, %2 before")
                                       .arg(journal.skipped)
                                       .arg(journalSkipped)));
        for (const JournalEntry& entry : journal.entries.sliced(journalEntries.size())) {
            QCOMPARE(entry.level, recording::kLevel);
            QVERIFY(entry.number >= 1 && entry.number <= 29);
            QVERIFY(entry.series <= entry.date);
            if (entry.answered())
                QCOMPARE(entry.right, entry.answer == QByteArray::number(entry.number));
            else
                QVERIFY(entry.answer.isEmpty() && !entry.right);
        }
        cutJournalLines += journal.skipped - journalSkipped;
        journalBytes = bytes;
        journalEntries = journal.entries;
        journalSkipped = journal.skipped;
    }

    // Cuts the journal's last line as a kill during a write that is not atomic would (on a
    // network folder): what the next append starts after.
    void cutJournal(int bytes) {
        if (journalBytes.size() <= bytes)
            return;
        journalBytes.chop(bytes);
        writeBytes(journalFile(), journalBytes);
        const Journal journal = parseJournal(journalBytes);
        journalEntries = journal.entries;
        journalSkipped = journal.skipped;
        ++journalCuts;
    }

    QByteArray start;
    int journalCuts = 0;
    int mostSeries = 0;
    int killsAfterASave = 0;
    int foldersLeft = 0;
    int cutJournalLines = 0;

private:
    QByteArray journalBytes;
    QList<JournalEntry> journalEntries;
    int journalSkipped = 0;
    Classroom room;
};

void startRecorder(QProcess& process, const AfterKills& room, const QString& program,
                   const QStringList& arguments) {
    process.setWorkingDirectory(room.workingFolder());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    QVERIFY2(process.waitForStarted(10000), qPrintable(process.errorString()));
}

// A fresh window on the folder: only the pupil to choose, and the whole history loads.
void checkFreshWindow(AfterKills& room) {
    MessageBoxCloser boxes;
    {
        TForm1 form;
        QStringList items;
        for (int i = 0; i < form.ComboBox1->count(); ++i)
            items.append(form.ComboBox1->itemText(i));
        QCOMPARE(items, QStringList{kPupil});
        form.ComboBox1->setCurrentIndex(0);
        const int series = recording::seriesIn(fileBytes(room.pupilFile()), room.start);
        QCOMPARE(form.ListBox1->count(), 3 + kHistoryLines + series);
    }
    QCOMPARE(boxes.texts, QStringList());
}

} // namespace

class TestKills : public QObject {
    Q_OBJECT

private slots:
    void randomKills_data();
    void randomKills();
    void killAtEachStep_data();
    void killAtEachStep();
};

void TestKills::randomKills_data() {
    QTest::addColumn<Temporaries>("temporaries");
    QTest::newRow("file system with O_TMPFILE") << Temporaries::Unnamed;
    QTest::newRow("file system without O_TMPFILE") << Temporaries::Named;
}

// Most kills land once the loop has saved at least once; some at any moment from the start.
void TestKills::randomKills() {
    QFETCH(Temporaries, temporaries);
    AfterKills room;
    const unsigned seed = qEnvironmentVariableIsSet("ROBUST_KILL_SEED")
                              ? qgetenv("ROBUST_KILL_SEED").toUInt()
                              : std::random_device{}();
    qInfo("seed %u (ROBUST_KILL_SEED repeats a run)", seed);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> chance(0, 9);
    std::uniform_int_distribution<int> inLoopUs(0, 20000);
    std::uniform_int_distribution<int> fromStartUs(0, 300000);

    const auto began = std::chrono::steady_clock::now();
    std::uniform_int_distribution<int> cutBytes(1, 60);
    for (int kill = 1; kill <= kRandomKills; ++kill) {
        room.reset();
        if (chance(random) < 2)
            room.cutJournal(cutBytes(random));
        QProcess recorder;
        startRecorder(recorder, room, QStringLiteral(ROBUST_RECORDER),
                      recorderArguments(temporaries));
        if (QTest::currentTestFailed())
            return;
        if (chance(random) == 0) {
            QThread::usleep(fromStartUs(random));
        } else {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (sizeOf(room.pupilFile()) == room.start.size() &&
                   recorder.state() == QProcess::Running &&
                   std::chrono::steady_clock::now() < deadline)
                QThread::usleep(200);
            QVERIFY2(recorder.state() == QProcess::Running,
                     qPrintable("the recorder stopped by itself: " + recorder.readAll()));
            QVERIFY2(std::chrono::steady_clock::now() < deadline,
                     qPrintable("the recorder saved nothing in 20 s: " + recorder.readAll()));
            QThread::usleep(inLoopUs(random));
        }
        ::kill(static_cast<pid_t>(recorder.processId()), SIGKILL);
        QVERIFY(recorder.waitForFinished(10000));
        QCOMPARE(recorder.exitStatus(), QProcess::CrashExit);
        room.check(QStringLiteral("kill %1").arg(kill));
        if (QTest::currentTestFailed())
            return;
    }
    checkFreshWindow(room);
    const auto seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    qInfo("%d kills survived in %.1f s (%d after a save; up to %d series in one run; %d folders "
          "left by a save; journal lines cut: %d by a kill, %d by the test)",
          kRandomKills, seconds, room.killsAfterASave, room.mostSeries, room.foldersLeft,
          room.cutJournalLines, room.journalCuts);
}

void TestKills::killAtEachStep_data() {
    QTest::addColumn<Temporaries>("temporaries");
    QTest::addColumn<QString>("call");
    QTest::addColumn<int>("occurrence");

    // The calls of a save, from its private folder to the rename over the file and the
    // folder's removal; only an unnamed copy is linked. The journal's append reads the file's
    // last byte before it writes, then syncs: fdatasync alternates between the two.
    const QStringList calls{"mkdir", "fdatasync", "chmod", "rename", "rmdir", "pread64"};
    for (const auto& [kind, temporaries] :
         {std::pair{"O_TMPFILE", Temporaries::Unnamed}, std::pair{"named", Temporaries::Named}})
        for (const QString& call :
             temporaries == Temporaries::Unnamed ? calls + QStringList{"linkat"} : calls)
            for (int occurrence : {1, 2, 4, 7})
                QTest::addRow("%s, %s #%d", kind, qPrintable(call), occurrence)
                    << temporaries << call << occurrence;
}

// strace kills the recorder as it enters the given system call for the given time, before the
// call has any effect. The first calls may come at start-up (mkdir), the later ones in saves; a
// call that a save never makes skips its row.
void TestKills::killAtEachStep() {
    QFETCH(Temporaries, temporaries);
    QFETCH(QString, call);
    QFETCH(int, occurrence);
    const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
    if (strace.isEmpty())
        QSKIP("strace is not installed (scripts/setup.sh installs it)");
    AfterKills room;
    room.reset();
    const QString log = room.workingFolder() + "/strace.log";
    QStringList arguments{"-f",
                          "-o",
                          log,
                          "-e",
                          "trace=" + call,
                          "-e",
                          QStringLiteral("inject=%1:signal=KILL:when=%2").arg(call).arg(occurrence),
                          QStringLiteral(ROBUST_RECORDER)};
    arguments += recorderArguments(temporaries);
    QProcess traced;
    startRecorder(traced, room, strace, arguments);
    if (QTest::currentTestFailed())
        return;

    // A call that the loop never makes never kills it: stop it once it has saved a few times.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!traced.waitForFinished(20)) {
        const int series = recording::seriesIn(fileBytes(room.pupilFile()), room.start);
        if (series >= 3 + occurrence || std::chrono::steady_clock::now() > deadline)
            break;
    }
    if (traced.state() == QProcess::Running) {
        // strace would let its tracee run on: kill the recorder, its child, first.
        const QByteArray children =
            fileBytes(QStringLiteral("/proc/%1/task/%1/children").arg(traced.processId()));
        for (const QByteArray& child : children.simplified().split(' '))
            if (child.toInt() > 0)
                ::kill(child.toInt(), SIGKILL);
        QVERIFY(traced.waitForFinished(10000));
        // Lines of the log: "PID call(...) = ..." or "PID call(... <unfinished ...>".
        int made = 0;
        for (const QByteArray& line : fileBytes(log).split('\n'))
            if (line.mid(line.indexOf(' ') + 1).startsWith(call.toLatin1() + '('))
                ++made;
        QVERIFY2(made < occurrence,
                 qPrintable(QStringLiteral("%1 was made %2 times but did not kill the recorder")
                                .arg(call)
                                .arg(made)));
        QSKIP(qPrintable("a save makes no " + call));
    }
    // strace dies of the signal that killed its tracee.
    QVERIFY2(
        traced.exitStatus() == QProcess::CrashExit && traced.exitCode() == SIGKILL,
        qPrintable(QStringLiteral("exit code %1: ").arg(traced.exitCode()) + traced.readAll()));
    room.check(QStringLiteral("killed at %1 #%2").arg(call).arg(occurrence));
}

QTEST_MAIN(TestKills)
#include "tst_robust_kills.moc"
