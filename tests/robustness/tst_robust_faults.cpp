// SPDX-License-Identifier: GPL-3.0-or-later
// Faults of the file system met through the window's own commands and signals: each shows its
// message in the error dialog, the pupil goes on, nothing recorded before is lost, and once the
// fault is gone a later command records the series, once. (tst_resultsfile and tst_results
// meet the same faults in the functions themselves; tst_commands, a data folder removed under
// the menu commands.)

#include "errors.h"
#include "historylist.h"
#include "journal.h"
#include "latefaults.h"
#include "resultsfile.h"
#include "testsupport.h"
#include "tform1.h"
#include "unprivileged.h"

#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFrame>
#include <QtTest>
#include <chrono>
#include <memory>
#include <thread>

namespace {

const QString kPupil = QStringLiteral("Léa");
const QByteArray kBefore = recorded(3, {"Niveau 3 : 9 points.", "Niveau 3 : 14 points."});
// Must agree with the points in kSeriesLine: each right answer counts one and the wrong one none.
constexpr int kRightAnswers = 12;
const QByteArray kSeriesLine = "Niveau 3 : 12 points.";

// A new value needs a case in apply, checkUntouched, repair and faultName, and a row in the data
// functions that are to meet it.
enum class FileFault {
    FullDisk,
    FolderReadOnly,
    FileReadOnly,
    FileUnreadable,
    FolderRemoved,
    FolderInPlace,
    DanglingLink,
    SyncQuotaExceeded,
    SyncInputOutput,
    CloseQuotaExceeded,
    CloseInputOutput,
};

// Permission bits do not hold root back, so these three faults would not show in a privileged run.
bool needsUnprivileged(FileFault fault) {
    return fault == FileFault::FolderReadOnly || fault == FileFault::FileReadOnly ||
           fault == FileFault::FileUnreadable;
}

// The pupil's file in the classroom (on its small disk when the disk is to fill up), and the
// window shown on it; false when that failed.
bool prepared(Classroom& room) {
    room.addPupil(kPupil, kBefore);
    room.openShown();
    return !QTest::currentTestFailed();
}

// Not created here: DanglingLink depends on its absence, while recordingKeepsTheFileAsSetUp makes
// it first.
QString elsewhere(const Classroom& room) {
    return room.folder.path() + QStringLiteral("/Ailleurs");
}

// Called once the window is open, so that the fault meets the command under test and not the
// start.
void apply(Classroom& room, FileFault fault) {
    const QByteArray path = QFile::encodeName(room.file(kPupil));
    switch (fault) {
    case FileFault::FullDisk:
        // The file that takes up the room stays on the disk: checkUntouched expects it in the
        // listing, and repair frees the space by removing it.
        SmallDisk::fill(room.data() + QStringLiteral("/remplissage"));
        break;
    case FileFault::FolderReadOnly:
        // Without the write bit on the folder, its files can still be listed and read, but none
        // can be created, renamed or removed.
        QCOMPARE(::chmod(QFile::encodeName(room.data()).constData(), 0555), 0);
        break;
    case FileFault::FileReadOnly:
        QCOMPARE(::chmod(path.constData(), 0444), 0);
        break;
    case FileFault::FileUnreadable:
        QCOMPARE(::chmod(path.constData(), 0000), 0);
        break;
    case FileFault::FolderRemoved:
        QVERIFY(QDir(room.folder.path() + QStringLiteral("/Eleves")).removeRecursively());
        break;
    case FileFault::FolderInPlace:
        QVERIFY(QFile::remove(room.file(kPupil)));
        // The old file has to go first, since mkdir refuses a name that is taken.
        QVERIFY(QDir().mkdir(room.file(kPupil)));
        break;
    case FileFault::DanglingLink:
        QVERIFY(QFile::remove(room.file(kPupil)));
        // The link names a file in a folder that does not exist, so opening through it can neither
        // find the file nor create it.
        QVERIFY(QFile::link(elsewhere(room) + u'/' + kPupil, room.file(kPupil)));
        break;
    case FileFault::SyncQuotaExceeded:
        // Armed for the whole data folder and not for one file, so a temporary file written there
        // on the way to the final name is hit as well.
        latefaults::arm(latefaults::Call::Sync, EDQUOT, room.data());
        break;
    case FileFault::SyncInputOutput:
        latefaults::arm(latefaults::Call::Sync, EIO, room.data());
        break;
    case FileFault::CloseQuotaExceeded:
        latefaults::arm(latefaults::Call::Close, EDQUOT, room.data());
        break;
    case FileFault::CloseInputOutput:
        latefaults::arm(latefaults::Call::Close, EIO, room.data());
        break;
    }
}

// Nothing was written: whatever the fault left in the file's place is as it was.
void checkUntouched(const Classroom& room, FileFault fault) {
    // The listings are compared whole, so an extra entry fails the check as much as a changed file
    // does.
    switch (fault) {
    case FileFault::FullDisk:
        QCOMPARE(entriesOf(room.data()), (QStringList{kPupil, "remplissage"}));
        QCOMPARE(fileBytes(room.file(kPupil)), kBefore);
        break;
    case FileFault::FolderReadOnly:
    case FileFault::FileReadOnly:
    case FileFault::SyncQuotaExceeded:
    case FileFault::SyncInputOutput:
    case FileFault::CloseQuotaExceeded:
    case FileFault::CloseInputOutput:
        QCOMPARE(entriesOf(room.data()), QStringList{kPupil});
        QCOMPARE(fileBytes(room.file(kPupil)), kBefore);
        break;
    case FileFault::FileUnreadable:
        QCOMPARE(entriesOf(room.data()), QStringList{kPupil});
        // The bytes cannot be read under this fault, so the size has to do; repair compares the
        // content once the permissions are back.
        QCOMPARE(QFileInfo(room.file(kPupil)).size(), kBefore.size());
        break;
    case FileFault::FolderRemoved: {
        // The data folder is not made again; only a series' journal makes its own.
        const QStringList left = entriesOf(room.folder.path() + QStringLiteral("/Eleves"));
        QVERIFY2(left.isEmpty() || left == QStringList{"Journal"}, qPrintable(left.join(' ')));
        break;
    }
    case FileFault::FolderInPlace:
        QCOMPARE(entriesOf(room.data()), QStringList{kPupil});
        QVERIFY(QFileInfo(room.file(kPupil)).isDir());
        // A save that took the folder for a place to write in would leave something here.
        QVERIFY(QDir(room.file(kPupil)).isEmpty());
        break;
    case FileFault::DanglingLink:
        QCOMPARE(entriesOf(room.data()), QStringList{kPupil});
        QVERIFY(QFileInfo(room.file(kPupil)).isSymLink());
        // Writing through the link would need this folder, so its absence shows that the save did
        // not make it.
        QVERIFY(!QFileInfo::exists(elsewhere(room)));
        break;
    }
}

// The fault gone; a file that stayed in place is still whole.
void repair(Classroom& room, FileFault fault) {
    const QByteArray path = QFile::encodeName(room.file(kPupil));
    switch (fault) {
    case FileFault::FullDisk:
        QVERIFY(QFile::remove(room.data() + QStringLiteral("/remplissage")));
        break;
    case FileFault::FolderReadOnly:
        QCOMPARE(::chmod(QFile::encodeName(room.data()).constData(), 0755), 0);
        break;
    case FileFault::FileReadOnly:
    case FileFault::FileUnreadable:
        QCOMPARE(::chmod(path.constData(), 0644), 0);
        break;
    case FileFault::FolderRemoved:
        QVERIFY(QDir().mkpath(room.data()));
        // No pupil's file exists after this repair or the next two, so they return before the
        // comparison at the end.
        return;
    case FileFault::FolderInPlace:
        // rmdir removes only an empty folder, so this fails too if something was written inside.
        QVERIFY(QDir().rmdir(room.file(kPupil)));
        return;
    case FileFault::DanglingLink:
        QVERIFY(QFile::remove(room.file(kPupil)));
        return;
    case FileFault::SyncQuotaExceeded:
    case FileFault::SyncInputOutput:
    case FileFault::CloseQuotaExceeded:
    case FileFault::CloseInputOutput:
        latefaults::disarm();
        break;
    }
    QCOMPARE(fileBytes(room.file(kPupil)), kBefore);
}

// The pupil chosen and a series played up to its last tick, with right and wrong answers.
void playAlmostToTheEnd(TForm1& form) {
    form.ComboBox1->setEditText(kPupil);
    // Five items: the three lines that head a file and the two results of kBefore.
    QCOMPARE(form.ListBox1->count(), 5);
    form.BitBtn1->click();
    form.commence->click();
    QVERIFY(form.Timer2->isActive());
    for (int i = 0; i < kRightAnswers; ++i)
        answerAndWait(form, true);
    // A wrong answer leaves the score at 12 but still makes an entry in the journal, which
    // journalRollbackFails counts.
    answerAndWait(form, false);
    QCOMPARE(form.state.score, kRightAnswers);
    // The series ends on its hundredth tick, so the caller's next tick of Timer2 ends it.
    clockTo(form, 99, Tick::Guarded);
}

// Becomes part of the row names in recordingFails_data, where two equal texts could not be told
// apart.
QString faultName(FileFault fault) {
    switch (fault) {
    case FileFault::FullDisk:
        return QStringLiteral("full disk");
    case FileFault::FolderReadOnly:
        return QStringLiteral("folder may not be written");
    case FileFault::FileReadOnly:
        return QStringLiteral("file may not be written");
    case FileFault::FileUnreadable:
        return QStringLiteral("file may not be read");
    case FileFault::FolderRemoved:
        return QStringLiteral("data folder removed");
    case FileFault::FolderInPlace:
        return QStringLiteral("file replaced by a folder");
    case FileFault::DanglingLink:
        return QStringLiteral("file replaced by a dangling link");
    case FileFault::SyncQuotaExceeded:
        return QStringLiteral("quota exceeded on sync");
    case FileFault::SyncInputOutput:
        return QStringLiteral("input/output error on sync");
    case FileFault::CloseQuotaExceeded:
        return QStringLiteral("quota exceeded on close");
    case FileFault::CloseInputOutput:
        return QStringLiteral("input/output error on close");
    }
    return QString();
}

} // namespace

class TestFaults : public QObject {
    Q_OBJECT

private slots:
    void recordingFails_data();
    void recordingFails();
    void choosingAnUnreadableFile();
    void registrationFails_data();
    void registrationFails();
    void recordingKeepsTheFileAsSetUp_data();
    void recordingKeepsTheFileAsSetUp();
    void journalRollbackFails();
    void savedThoughReportedFailed_data();
    void savedThoughReportedFailed();
    void heartbeatOnAShareThatStopsAnswering_data();
    void heartbeatOnAShareThatStopsAnswering();
};

void TestFaults::recordingFails_data() {
    QTest::addColumn<FileFault>("fault");
    QTest::addColumn<bool>("endOfSeries"); // false: "Changer de joueur" in the middle
    QTest::addColumn<QString>("message");

    // The message follows from the kind of error: an exceeded quota reads as a full disk, an
    // input/output error as a denied access. Only the removed folder gives the message of a file
    // not found.
    const std::pair<FileFault, QString> faults[] = {
        {FileFault::FullDisk, kDiskFull},
        {FileFault::FolderReadOnly, kAccessDenied},
        {FileFault::FileReadOnly, kAccessDenied},
        {FileFault::FileUnreadable, kAccessDenied},
        {FileFault::FolderRemoved, kFileNotFound},
        {FileFault::FolderInPlace, kAccessDenied},
        {FileFault::DanglingLink, kAccessDenied},
        {FileFault::SyncQuotaExceeded, kDiskFull},
        {FileFault::SyncInputOutput, kAccessDenied},
        {FileFault::CloseQuotaExceeded, kDiskFull},
        {FileFault::CloseInputOutput, kAccessDenied},
    };
    // Eleven faults and two ways to leave a series make 22 rows.
    for (const auto& [fault, message] : faults) {
        QTest::addRow("%s, end of series", qPrintable(faultName(fault)))
            << fault << true << message;
        QTest::addRow("%s, Changer de joueur", qPrintable(faultName(fault)))
            << fault << false << message;
    }
}

void TestFaults::recordingFails() {
    QFETCH(FileFault, fault);
    QFETCH(bool, endOfSeries);
    QFETCH(QString, message);
    if (fault == FileFault::FullDisk && !isRoot())
        QSKIP("mounting a small tmpfs needs root");
    if (needsUnprivileged(fault) && !Unprivileged::runsHere("recordingFails"))
        return;
    MessageBoxCloser boxes;
    Classroom room;
    if (fault == FileFault::FullDisk && !room.mountSmallDisk())
        QSKIP("could not mount a small tmpfs");
    if (!prepared(room))
        return;
    TForm1& form = *room.form;
    playAlmostToTheEnd(form);
    if (QTest::currentTestFailed())
        return;
    const int items = form.ListBox1->count();

    apply(room, fault);
    if (endOfSeries)
        timeout(form.Timer2);
    else
        form.MenuItem6->trigger();

    const QString told = unrecorded(kPupil, message);
    QCOMPARE(boxes.texts, (endOfSeries ? QStringList{kEnd, told} : QStringList{told}));
    checkUntouched(room, fault);
    QCOMPARE(form.state.enjeu, false);
    QCOMPARE(form.state.score, kRightAnswers);
    QCOMPARE(form.ListBox1->count(), items);
    QVERIFY(!form.Timer2->isActive());
    QCOMPARE(form.Fini->isVisibleTo(&form), endOfSeries);
    QVERIFY(!form.Entree->isVisibleTo(&form));

    // The fault gone, "Changer de joueur" records the series from the history kept on screen.
    repair(room, fault);
    form.MenuItem6->trigger();
    const QByteArray recorded = kBefore + '\n' + kSeriesLine;
    QCOMPARE(fileBytes(room.file(kPupil)), recorded);
    QCOMPARE(entriesOf(room.data()), QStringList{kPupil});
    QCOMPARE(form.state.enjeu, true);
    QCOMPARE(form.ListBox1->count(), items + 1);
    QVERIFY(form.Entree->isVisibleTo(&form));
    QVERIFY(form.BitBtn1->isEnabled());

    // Once only: closing the window records nothing more.
    QVERIFY(form.close());
    QCOMPARE(fileBytes(room.file(kPupil)), recorded);
    QCOMPARE(boxes.texts.size(), endOfSeries ? 2 : 1);
}

// A file that may not be read: the dialog says so, nothing can be recorded over it, another
// pupil can be chosen, and once readable it loads and records.
void TestFaults::choosingAnUnreadableFile() {
    if (!Unprivileged::runsHere("choosingAnUnreadableFile"))
        return;
    MessageBoxCloser boxes;
    Classroom room;
    if (!prepared(room))
        return;
    TForm1& form = *room.form;
    const QByteArray other = registered(2);
    writeBytes(room.file("Marc"), other);
    apply(room, FileFault::FileUnreadable);

    form.ComboBox1->setEditText(kPupil);
    QCOMPARE(boxes.texts, QStringList{kAccessDenied});
    QCOMPARE(form.ListBox1->count(), 0);
    QVERIFY(!form.BitBtn1->isEnabled());
    form.BitBtn1->click();
    QVERIFY(form.Entree->isVisibleTo(&form));

    form.ComboBox1->setEditText(QStringLiteral("Marc"));
    QCOMPARE(form.state.niveau, 2);
    QCOMPARE(form.ListBox1->count(), 3);

    repair(room, FileFault::FileUnreadable);
    playAlmostToTheEnd(form);
    timeout(form.Timer2);
    QCOMPARE(boxes.texts, (QStringList{kAccessDenied, kEnd}));
    QCOMPARE(fileBytes(room.file(kPupil)), kBefore + '\n' + kSeriesLine);
    QCOMPARE(fileBytes(room.file("Marc")), other);
}

// Faults that bear only on the existing file are left out, as a new name does not touch it. Sync
// is paired with the quota and close with the input/output error, so two rows meet both calls and
// both errors.
void TestFaults::registrationFails_data() {
    QTest::addColumn<FileFault>("fault");
    QTest::addColumn<QString>("message");
    QTest::newRow("full disk") << FileFault::FullDisk << kDiskFull;
    QTest::newRow("folder may not be written") << FileFault::FolderReadOnly << kAccessDenied;
    QTest::newRow("data folder removed") << FileFault::FolderRemoved << kFileNotFound;
    QTest::newRow("quota exceeded on sync") << FileFault::SyncQuotaExceeded << kDiskFull;
    QTest::newRow("input/output error on close") << FileFault::CloseInputOutput << kAccessDenied;
}

// "Inscrire" on a fault: the dialog, no file of the new name, the list unchanged; once the
// fault is gone the same click registers.
void TestFaults::registrationFails() {
    QFETCH(FileFault, fault);
    QFETCH(QString, message);
    if (fault == FileFault::FullDisk && !isRoot())
        QSKIP("mounting a small tmpfs needs root");
    if (needsUnprivileged(fault) && !Unprivileged::runsHere("registrationFails"))
        return;
    MessageBoxCloser boxes;
    Classroom room;
    if (fault == FileFault::FullDisk && !room.mountSmallDisk())
        QSKIP("could not mount a small tmpfs");
    if (!prepared(room))
        return;
    TForm1& form = *room.form;
    const QString name = QStringLiteral("Zoé");

    apply(room, fault);
    form.Edit2->setText(name);
    form.Button5->click();

    QCOMPARE(boxes.texts, QStringList{message});
    checkUntouched(room, fault);
    QCOMPARE(form.ComboBox1->count(), 1);
    QCOMPARE(form.ComboBox1->findText(name), -1);

    repair(room, fault);
    form.Button5->click();
    QCOMPARE(boxes.texts.size(), 1);
    QCOMPARE(fileBytes(room.file(name)), kNewPlayer);
    QCOMPARE(form.ComboBox1->findText(name), fault == FileFault::FolderRemoved ? 0 : 1);
    if (fault != FileFault::FolderRemoved)
        QCOMPARE(fileBytes(room.file(kPupil)), kBefore);
}

// The text steers the test: a setup that begins with "link" builds links, and the others are read
// as octal permissions.
void TestFaults::recordingKeepsTheFileAsSetUp_data() {
    QTest::addColumn<QString>("setup");
    QTest::newRow("a link to a file elsewhere") << "link";
    QTest::newRow("a link to a link") << "link to a link";
    QTest::newRow("read and write for the owner only") << "0600";
    QTest::newRow("read for the group") << "0640";
}

// Not faults but a school's arrangements: a pupil's file linked to another folder stays a link
// and the file it names is the one recorded; a file keeps its permissions.
void TestFaults::recordingKeepsTheFileAsSetUp() {
    QFETCH(QString, setup);
    MessageBoxCloser boxes;
    Classroom room;
    if (!prepared(room))
        return;
    TForm1& form = *room.form;
    QVERIFY(QDir().mkpath(elsewhere(room)));
    const QString real = elsewhere(room) + u'/' + kPupil;
    QString linked = real;
    if (setup.startsWith(u"link")) {
        QVERIFY(QFile::rename(room.file(kPupil), real));
        if (setup == u"link to a link") {
            linked = elsewhere(room) + QStringLiteral("/relais");
            QVERIFY(QFile::link(real, linked));
        }
        QVERIFY(QFile::link(linked, room.file(kPupil)));
    } else {
        QCOMPARE(
            ::chmod(QFile::encodeName(room.file(kPupil)).constData(), setup.toUInt(nullptr, 8)), 0);
    }

    playAlmostToTheEnd(form);
    timeout(form.Timer2);

    QCOMPARE(boxes.texts, QStringList{kEnd});
    QCOMPARE(fileBytes(room.file(kPupil)), kBefore + '\n' + kSeriesLine);
    QCOMPARE(entriesOf(room.data()), QStringList{kPupil});
    if (setup.startsWith(u"link")) {
        QCOMPARE(QFileInfo(room.file(kPupil)).symLinkTarget(), linked);
        QCOMPARE(fileBytes(real), kBefore + '\n' + kSeriesLine);
        QVERIFY(!QFileInfo(real).isSymLink());
    } else {
        struct stat status {};
        QCOMPARE(::stat(QFile::encodeName(room.file(kPupil)).constData(), &status), 0);
        QCOMPARE(status.st_mode & 07777, setup.toUInt(nullptr, 8));
    }
}

// A network folder that drops: the journal's sync fails, and its rollback as well, so the lines
// stay in the file although the append failed. The next append writes none of them again.
void TestFaults::journalRollbackFails() {
    MessageBoxCloser boxes;
    Classroom room;
    if (!prepared(room))
        return;
    TForm1& form = *room.form;
    const QString journal = room.journalOf(kPupil);
    QVERIFY(QDir().mkpath(QFileInfo(journal).path()));
    playAlmostToTheEnd(form);
    if (QTest::currentTestFailed())
        return;

    latefaults::arm({latefaults::Call::Sync, latefaults::Call::Truncate}, EIO,
                    QFileInfo(journal).path());
    timeout(form.Timer2);
    latefaults::disarm();
    QCOMPARE(boxes.texts, (QStringList{kEnd, unrecorded(kPupil, kAccessDenied)}));
    QCOMPARE(fileBytes(room.file(kPupil)), kBefore + '\n' + kSeriesLine);
    // The answers, the wrong one and the question left on show.
    constexpr int kFirstSeries = kRightAnswers + 2;
    QCOMPARE(readJournal(journal).entries.size(), kFirstSeries);
    QCOMPARE(form.recorder.waitingAnswers(), kFirstSeries);

    // "Continuer" appends what waits; a second series follows it.
    form.BitBtn2->click();
    QCOMPARE(form.recorder.waitingAnswers(), 0);
    form.commence->click();
    answerAndWait(form, true);
    form.MenuItem6->trigger();
    const Journal read = readJournal(journal);
    QCOMPARE(read.entries.size(), kFirstSeries + 2);
    QCOMPARE(read.skipped, 0);
    QCOMPARE(boxes.texts.size(), 2);
}

void TestFaults::savedThoughReportedFailed_data() {
    QTest::addColumn<QString>("meanwhile");
    QTest::newRow("nothing") << "";
    QTest::newRow("another computer recorded a series") << "other";
    QTest::newRow("the pupil played another series") << "series";
}

// The share replaces the pupil's file but its reply is lost: the save is reported failed
// though the line is in the file. The next save finds it there and writes it no second time.
void TestFaults::savedThoughReportedFailed() {
    QFETCH(QString, meanwhile);
    MessageBoxCloser boxes;
    Classroom room;
    if (!prepared(room))
        return;
    TForm1& form = *room.form;
    playAlmostToTheEnd(form);
    if (QTest::currentTestFailed())
        return;

    latefaults::arm(latefaults::Call::RenameLanded, EIO, room.data());
    timeout(form.Timer2);
    latefaults::disarm();
    QCOMPARE(boxes.texts, (QStringList{kEnd, unrecorded(kPupil, kAccessDenied)}));
    QByteArray expected = kBefore + '\n' + kSeriesLine;
    QCOMPARE(fileBytes(room.file(kPupil)), expected);

    if (meanwhile == u"other") {
        expected += "\nNiveau 3 : 5 points.";
        writeBytes(room.file(kPupil), expected);
    } else if (meanwhile == u"series") {
        form.BitBtn2->click();
        form.commence->click();
        for (int i = 0; i < 4; ++i)
            answerAndWait(form, true);
        endSeries(form);
        expected += "\nNiveau 3 : 4 points.";
    }
    form.MenuItem6->trigger();

    QCOMPARE(fileBytes(room.file(kPupil)), expected);
    QCOMPARE(form.ListBox1->lines(), splitLines(expected));
    QCOMPARE(entriesOf(room.data()), QStringList{kPupil});
    QCOMPARE(boxes.texts.size(), meanwhile == u"series" ? 3 : 2);
}

void TestFaults::heartbeatOnAShareThatStopsAnswering_data() {
    QTest::addColumn<bool>("letGo"); // "Changer de joueur" while the share is away
    QTest::newRow("the series goes on") << false;
    QTest::newRow("the pupil let go meanwhile") << true;
}

// The presence folder stops answering as the heartbeat writes: the heartbeat's tick returns at
// once, the series is played and recorded, and a second tick does not wait either. Once the
// share answers, the renewal ends, and a pupil let go meanwhile leaves no presence behind.
void TestFaults::heartbeatOnAShareThatStopsAnswering() {
    QFETCH(bool, letGo);
    MessageBoxCloser boxes;
    Classroom room;
    if (!prepared(room))
        return;
    TForm1& form = *room.form;
    form.ComboBox1->setEditText(kPupil);
    form.BitBtn1->click();
    form.commence->click();
    const QString presence = room.presenceOf(kPupil);
    const QByteArray held = fileBytes(presence);
    QVERIFY(held.startsWith(form.presence.computer.toUtf8() + ';'));

    latefaults::hang(latefaults::Call::Sync, QFileInfo(presence).path());
    // Should the tick wait for the share, the share comes back after a while all the same.
    std::atomic<bool> back{false};
    std::thread watchdog([&back] {
        for (int i = 0; i < 300 && !back; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        latefaults::disarm();
    });
    QElapsedTimer ticks;
    ticks.start();
    timeout(form.heartbeatTimer);
    for (int i = 0; i < 4; ++i)
        answerAndWait(form, true);
    if (letGo) {
        form.MenuItem6->trigger();
        QVERIFY(form.Entree->isVisibleTo(&form));
    } else {
        endSeries(form);
    }
    timeout(form.heartbeatTimer);
    QVERIFY2(ticks.elapsed() < 2000, qPrintable(QString::number(ticks.elapsed())));
    QCOMPARE(fileBytes(room.file(kPupil)), kBefore + "\nNiveau 3 : 4 points.");

    back = true;
    watchdog.join();
    QVERIFY(form.presence.waitForRenewal(5000));
    if (letGo)
        QVERIFY(!QFileInfo::exists(presence));
    else
        QCOMPARE(fileBytes(presence), held);
    QCOMPARE(boxes.texts, letGo ? QStringList() : QStringList{kEnd});
}

QTEST_MAIN(TestFaults)
#include "tst_robust_faults.moc"
