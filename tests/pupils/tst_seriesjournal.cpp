// SPDX-License-Identifier: GPL-3.0-or-later
// The journal through the window's handlers: what a series writes and when, the commands that
// interrupt a series, the pupils who get no journal, a failed append, and old data folders.
// The clocks are the test's own: a question's time and the stamps are exact.

#include "journal.h"
#include "testsupport.h"

#include <QComboBox>
#include <QDateTime>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <sys/stat.h>

namespace {

const QString kPupil = QStringLiteral("Zoé");
const QDateTime kStart(QDate(2026, 2, 28), QTime(23, 59, 50));

// The window on a registered pupil at level 3, with clocks that move only when told.
class ClockedWindow {
public:
    explicit ClockedWindow(const QByteArray& results = registered(3), const QString& pupil = kPupil)
        : name(pupil) {
        room.addPupil(name, results);
        form.journal.localNow = [this] { return now; };
        form.journal.monotonicMs = [this] { return monotonic; };
        form.ComboBox1->setEditText(name);
    }

    void wait(int ms) {
        now = now.addMSecs(ms);
        monotonic += ms;
    }
    QString stamp() const { return now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }
    // The line that the question on show gets when answered or left now.
    QByteArray line(const QString& series, const QString& typed, bool right, int ms) const {
        return QStringLiteral("%1;%2;%3;%4;%5;%6;%7\n")
            .arg(stamp(), series, QString::number(form.state.niveau),
                 QString::number(form.state.nombre), typed, right ? u"1" : u"0",
                 ms < 0 ? QString() : QString::number(ms))
            .toUtf8();
    }
    void start() {
        form.BitBtn1Click();
        form.commenceClick();
    }
    void answer(const QString& typed) {
        form.Edit1->setText(typed);
        form.BitBtn5Click();
    }
    void nextQuestion() { pauseTicks(form); }
    // A series started, and its first question answered right after ms: the journal expected.
    QByteArray startAndAnswerRight(int ms) {
        start();
        const QString series = stamp();
        wait(ms);
        const QString right = QString::number(form.state.nombre);
        const QByteArray expected = kJournalHead + line(series, right, true, ms);
        answer(right);
        return expected;
    }
    QByteArray journal() const { return fileBytes(room.journalOf(name)); }

    const QString name;
    MessageBoxCloser boxes;
    Classroom room;
    TForm1& form = room.open();
    QDateTime now = kStart;
    qint64 monotonic = 5000000;
};

} // namespace

class TestSeriesJournal : public QObject {
    Q_OBJECT

private slots:
    void wholeSeries();
    void interruptions_data();
    void interruptions();
    void noJournal_data();
    void noJournal();
    void aPupilCalledNull();
    void failedAppend_data();
    void failedAppend();
    void failureOutlivesTheBox_data();
    void failureOutlivesTheBox();
    void sessionEndWritesWhatWaits();
    void bothRefusedThenWritten();
    void oldDataFolder();
};

// Right, wrong, a leading zero, an empty validation, double validations, and the question on
// show when the clock ends the series, across midnight at the end of February.
void TestSeriesJournal::wholeSeries() {
    ClockedWindow session;
    TForm1& form = session.form;
    session.start();
    const QString series = session.stamp();
    QByteArray expected = kJournalHead;

    // Right after 2.4 s; Enter and "Valider" again before the next question add nothing.
    session.wait(2400);
    const QString right = QString::number(form.state.nombre);
    expected += session.line(series, right, true, 2400);
    session.answer(right);
    session.wait(100);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    form.Edit1KeyPress(&enter);
    form.BitBtn5Click();
    session.nextQuestion();

    // Wrong, then "Valider" again during the pause.
    session.wait(3012);
    const QString wrong = QString::number(form.state.nombre + 1);
    expected += session.line(series, wrong, false, 3012);
    session.answer(wrong);
    session.wait(500);
    form.BitBtn5Click();
    session.nextQuestion();

    // A leading zero is wrong, and kept as typed.
    session.wait(950);
    const QString zero = u'0' + QString::number(form.state.nombre);
    expected += session.line(series, zero, false, 950);
    session.answer(zero);
    session.nextQuestion();

    // "Valider" on an empty field: a wrong answer with nothing typed.
    session.wait(700);
    expected += session.line(series, QString(), false, 700);
    session.answer(QString());
    session.nextQuestion();

    // Nothing is written while the series runs.
    QVERIFY(!QFileInfo::exists(session.room.folder.path() + "/Eleves/Journal"));

    // The clock ends the series on the question on show: unanswered, stamped at the end.
    session.wait(4000);
    expected += session.line(series, QString(), false, -1);
    clockTo(form);
    QCOMPARE(session.journal(), expected);
    QVERIFY(expected.contains("\n2026-03-01 00:00:01;2026-02-28 23:59:50;3;"));
    QCOMPARE(session.boxes.texts, QStringList{kEnd});
    QCOMPARE(form.recorder.waitingAnswers(), 0);
}

void TestSeriesJournal::interruptions_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("interrupts");

    QTest::newRow("Niveau précédent") << "MenuItem5" << 3 << true;
    QTest::newRow("Changer de joueur") << "MenuItem6" << 3 << true;
    QTest::newRow("Quitter") << "MenuItem4" << 3 << true;
    QTest::newRow("closing the window") << "close" << 3 << true;
    QTest::newRow("Niveau précédent at level 1") << "MenuItem5" << 1 << false;
}

// A command that stops the series writes its lines at once, the question on show unanswered.
void TestSeriesJournal::interruptions() {
    QFETCH(QString, command);
    QFETCH(int, level);
    QFETCH(bool, interrupts);

    ClockedWindow session(registered(level));
    TForm1& form = session.form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    session.start();
    const QString series = session.stamp();
    session.wait(1000);
    QByteArray expected =
        kJournalHead + session.line(series, QString::number(form.state.nombre), true, 1000);
    session.answer(QString::number(form.state.nombre));
    session.nextQuestion();
    session.wait(1500);
    expected += session.line(series, QString(), false, -1);

    // As the pupil gives it: through the menu or the window's close control.
    if (command == u"close")
        QVERIFY(form.close());
    else if (command == u"MenuItem4")
        form.MenuItem4->trigger();
    else if (command == u"MenuItem5")
        form.MenuItem5->trigger();
    else
        form.MenuItem6->trigger();

    QCOMPARE(session.boxes.texts, QStringList{});
    if (!interrupts) {
        QCOMPARE(session.journal(), QByteArray("<missing>"));
        QVERIFY(form.Timer2->isActive());
        return;
    }
    QCOMPARE(session.journal(), expected);
    // The results file is written as before.
    QCOMPARE(session.room.bytesOf(kPupil),
             recorded(command == u"MenuItem5" ? 2 : 3,
                      {command == u"MenuItem5" ? "Niveau 2 : 1 points." : "Niveau 3 : 1 points."}));
}

void TestSeriesJournal::noJournal_data() {
    QTest::addColumn<QString>("typed");      // in the chooser
    QTest::addColumn<QByteArray>("results"); // the pupil's results file

    QTest::newRow("results file unreadable")
        << kPupil << QByteArray("Niveau atteint\ntrois\n" + kHeading + '\n');
    QTest::newRow("no pupil chosen") << QString() << registered(3);
    QTest::newRow("a name not registered") << QStringLiteral("Inconnu") << registered(3);
}

// A series played anyway through "Niveau précédent" writes no journal at all.
void TestSeriesJournal::noJournal() {
    QFETCH(QString, typed);
    QFETCH(QByteArray, results);

    MessageBoxCloser boxes;
    Classroom room;
    room.addPupil(kPupil, results);
    TForm1& form = room.open();
    if (!typed.isEmpty())
        form.ComboBox1->setEditText(typed);
    form.state.niveau = 3;
    form.MenuItem5Click();
    form.commenceClick();
    form.Edit1->setText(QString::number(form.state.nombre));
    form.BitBtn5Click();
    // The unreadable file is not recorded over either: that is an error of its own.
    errorOf([&] { clockTo(form); });

    QVERIFY(!QFileInfo::exists(room.folder.path() + "/Eleves/Journal"));
    QCOMPARE(form.recorder.waitingAnswers(), 0);
}

// The text the window shows for nobody chosen is a pupil's name like any other.
void TestSeriesJournal::aPupilCalledNull() {
    ClockedWindow session(registered(3), QStringLiteral("null"));
    TForm1& form = session.form;
    session.start();
    const QString series = session.stamp();
    session.wait(1500);
    const QByteArray expected =
        kJournalHead + session.line(series, QString::number(form.state.nombre), true, 1500);
    session.answer(QString::number(form.state.nombre));
    form.MenuItem6Click();

    QCOMPARE(session.journal(), expected);
    QCOMPARE(session.room.bytesOf("null"), recorded(3, {"Niveau 3 : 1 points."}));
    QCOMPARE(session.boxes.texts, QStringList());
}

void TestSeriesJournal::failedAppend_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("recordFails");

    QTest::newRow("end of series") << "end" << false;
    QTest::newRow("end of series, record failing") << "end" << true;
    QTest::newRow("Changer de joueur") << "MenuItem6" << false;
    QTest::newRow("Changer de joueur, record failing") << "MenuItem6" << true;
    QTest::newRow("Niveau précédent") << "MenuItem5" << false;
}

// A file where the journal's folder should be: the series is told once, in one message with
// the record's fault if it has one; without, the command goes on; the lines wait for the next
// append, still for their pupil.
void TestSeriesJournal::failedAppend() {
    QFETCH(QString, command);
    QFETCH(bool, recordFails);

    ClockedWindow session;
    TForm1& form = session.form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    session.start();
    const QString series = session.stamp();
    session.wait(1200);
    QByteArray expected =
        kJournalHead + session.line(series, QString::number(form.state.nombre), true, 1200);
    session.answer(QString::number(form.state.nombre));
    session.nextQuestion();
    session.wait(800);
    expected += session.line(series, QString(), false, -1);

    const QString blocker = session.room.folder.path() + "/Eleves/Journal";
    writeBytes(blocker, "pas un dossier");
    if (recordFails)
        QVERIFY(QDir(session.room.data()).removeRecursively());

    // Through the guard, as the pupil gives the command or the clock ends the series.
    if (command == u"end") {
        clockTo(form, 99);
        form.Timer2->setInterval(0);
        QTRY_VERIFY(!form.Timer2->isActive());
    } else if (command == u"MenuItem6") {
        form.MenuItem6->trigger();
    } else {
        form.MenuItem5->trigger();
    }

    // One message for the series: its line's fault, else its journal's.
    QStringList messages{unrecorded(kPupil, recordFails ? kFileNotFound : kAccessDenied)};
    if (command == u"end")
        messages.prepend(kEnd);
    QCOMPARE(session.boxes.texts, messages);
    QCOMPARE(form.recorder.waitingAnswers(), 2);
    // The command went on as far as the record lets it.
    if (command == u"MenuItem6")
        QCOMPARE(form.Entree->isVisibleTo(&form), !recordFails);
    if (command == u"MenuItem5")
        QVERIFY(form.commence->isVisibleTo(&form));

    // Another pupil plays once the folder is back: each pupil's lines go to their own journal.
    QVERIFY(QFile::remove(blocker));
    session.room.folder.makeDataFolder();
    session.room.addPupil("Marc");
    form.ComboBox1->setEditText(QStringLiteral("Marc"));
    form.Fini->hide();
    session.start();
    const QString marcSeries = session.stamp();
    session.wait(2000);
    const QByteArray marc =
        kJournalHead + session.line(marcSeries, QString::number(form.state.nombre), true, 2000);
    session.answer(QString::number(form.state.nombre));
    form.MenuItem6Click();

    QCOMPARE(session.journal(), expected);
    QCOMPARE(fileBytes(session.room.journalOf("Marc")), marc);
    QCOMPARE(form.recorder.waitingAnswers(), 0);
}

void TestSeriesJournal::failureOutlivesTheBox_data() {
    QTest::addColumn<QString>("inPlace"); // of the pupil's journal
    QTest::newRow("a folder") << "folder";
    QTest::newRow("a FIFO") << "fifo";
    QTest::newRow("a link out of the folder") << "link";
    QTest::newRow("a dangling link") << "dangling";
}

// The clock ticks while "C'est fini pour cette fois !" is open: the failed append is shown all
// the same once it closes. While the lines wait, closing the program asks first; once the
// fault is gone it writes them and closes.
void TestSeriesJournal::failureOutlivesTheBox() {
    QFETCH(QString, inPlace);
    ClockedWindow session;
    TForm1& form = session.form;
    session.boxes.whileOpen = [&] { timeout(form.Timer1); };
    const QString path = session.room.journalOf(kPupil);
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    const QString outside = session.room.folder.path() + "/Ailleurs/";
    QVERIFY(QDir().mkpath(outside));
    writeBytes(outside + "victime.txt", "à garder\n");
    if (inPlace == u"folder")
        QVERIFY(QDir().mkdir(path));
    else if (inPlace == u"fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
    else
        QVERIFY(QFile::link(
            inPlace == u"link" ? "../../Ailleurs/victime.txt" : "../../Ailleurs/absent.csv", path));

    session.start();
    const QString series = session.stamp();
    session.wait(900);
    const QByteArray expected =
        kJournalHead + session.line(series, QString::number(form.state.nombre), true, 900);
    session.answer(QString::number(form.state.nombre));
    endSeries(form);
    const QString failure = unrecorded(kPupil, kAccessDenied);
    QCOMPARE(session.boxes.texts, (QStringList{kEnd, failure}));
    QCOMPARE(form.recorder.waitingAnswers(), 1);
    QCOMPARE(entriesOf(outside), QStringList{"victime.txt"});
    QCOMPARE(fileBytes(outside + "victime.txt"), QByteArray("à garder\n"));

    session.boxes.press = QStringLiteral("&Rester");
    QVERIFY(!form.close());
    QCOMPARE(session.boxes.texts, (QStringList{kEnd, failure, kCloseUnjournalled}));
    QCOMPARE(form.recorder.waitingAnswers(), 1);

    if (inPlace == u"folder")
        QVERIFY(QDir().rmdir(path));
    else
        QVERIFY(QFile::remove(path));
    QCOMPARE(fileBytes(outside + "victime.txt"), QByteArray("à garder\n"));
    QVERIFY(form.close());
    QCOMPARE(session.boxes.texts.size(), 3);
    QCOMPARE(session.journal(), expected);
}

// The series and its journal lines could not be written; the fault is gone when the session
// ends, and what waits is written then.
void TestSeriesJournal::sessionEndWritesWhatWaits() {
    ClockedWindow session;
    TForm1& form = session.form;
    const QByteArray expected = session.startAndAnswerRight(1100);
    const QString blocker = session.room.folder.path() + "/Eleves/Journal";
    writeBytes(blocker, "pas un dossier");
    QVERIFY(QDir(session.room.data()).removeRecursively());
    form.MenuItem6->trigger();
    QCOMPARE(session.boxes.texts.size(), 1);
    QCOMPARE(form.recorder.waitingSeries(), 1);
    QCOMPARE(form.recorder.waitingAnswers(), 1);

    QVERIFY(QFile::remove(blocker));
    session.room.folder.makeDataFolder();
    QVERIFY(QMetaObject::invokeMethod(qApp, "aboutToQuit", Qt::DirectConnection));

    QCOMPARE(session.room.bytesOf(kPupil), recorded(3, {"Niveau 3 : 1 points."}));
    QCOMPARE(session.journal(), expected);
    QCOMPARE(form.recorder.waitingSeries(), 0);
    QCOMPARE(form.recorder.waitingAnswers(), 0);
    QCOMPARE(session.boxes.texts.size(), 1);
}

// The folder refuses both the series' line and its journal: the pupil is told once, in one
// French message; once the folder takes them, the heartbeat writes both, each once, and closing
// asks nothing.
void TestSeriesJournal::bothRefusedThenWritten() {
    ClockedWindow session;
    TForm1& form = session.form;
    const QByteArray expected = session.startAndAnswerRight(1300);
    const QString results = session.room.file(kPupil);
    QVERIFY(QFile::rename(results, results + ".mis de côté"));
    QVERIFY(QDir().mkdir(results));
    const QString blocker = session.room.folder.path() + "/Eleves/Journal";
    writeBytes(blocker, "pas un dossier");

    form.MenuItem6->trigger();
    QCOMPARE(session.boxes.texts, QStringList{unrecorded(kPupil, kAccessDenied)});
    QCOMPARE(form.recorder.waitingSeries(), 1);
    QCOMPARE(form.recorder.waitingAnswers(), 1);
    timeout(form.heartbeatTimer);
    QCOMPARE(session.boxes.texts.size(), 1);

    QVERIFY(QDir().rmdir(results));
    QVERIFY(QFile::rename(results + ".mis de côté", results));
    QVERIFY(QFile::remove(blocker));
    timeout(form.heartbeatTimer);
    const QByteArray line = recorded(3, {"Niveau 3 : 1 points."});
    QCOMPARE(session.room.bytesOf(kPupil), line);
    QCOMPARE(session.journal(), expected);
    QCOMPARE(form.recorder.waitingSeries(), 0);
    QVERIFY(form.close());
    QCOMPARE(session.boxes.texts.size(), 1);
    QCOMPARE(session.room.bytesOf(kPupil), line);
    QCOMPARE(session.journal(), expected);
}

// A data folder left by the program before the journal: the pupils, their histories and the
// records are as they were; registration and loading make no journal, a series makes its own
// beside the data folder.
void TestSeriesJournal::oldDataFolder() {
    MessageBoxCloser boxes;
    Classroom room;
    const QByteArray anna = recorded(4, {"Niveau 3 : 22 points.", "Niveau 4 : 9 points."});
    room.addPupil("Anna", anna);
    room.addPupil(kPupil);
    TForm1& form = room.open();
    form.Edit2->setText(QStringLiteral("Marc"));
    form.Button5Click();
    form.ComboBox1->setEditText(QStringLiteral("Anna"));
    QCOMPARE(historyItems(form), QStringList({"Niveau atteint :", "4", QString::fromUtf8(kHeading),
                                              "Niveau 3 : 22 points.", "Niveau 4 : 9 points."}));
    QCOMPARE(form.state.niveau, 4);
    // The presence of the pupil chosen, but no journal yet.
    QCOMPARE(entriesOf(room.folder.path() + "/Eleves"), (QStringList{"KAZOU", "Presence"}));

    form.BitBtn1Click();
    form.commenceClick();
    form.Edit1->setText(QString::number(form.state.nombre));
    form.BitBtn5Click();
    pauseTicks(form);
    clockTo(form);

    QCOMPARE(room.bytesOf("Anna"), recorded(4, {"Niveau 3 : 22 points.", "Niveau 4 : 9 points.",
                                                "Niveau 4 : 1 points."}));
    QCOMPARE(entriesOf(room.data()), (QStringList{"Anna", "Marc", kPupil}));
    QCOMPARE(entriesOf(room.folder.path() + "/Eleves"),
             (QStringList{"Journal", "KAZOU", "Presence"}));
    QCOMPARE(entriesOf(room.folder.path() + "/Eleves/Journal"), QStringList{"Anna.csv"});
    const Journal journal = readJournal(room.journalOf("Anna"));
    QCOMPARE(journal.entries.size(), 2); // the answer, and the question left on show
    QCOMPARE(journal.skipped, 0);
}

QTEST_MAIN(TestSeriesJournal)
#include "tst_seriesjournal.moc"
