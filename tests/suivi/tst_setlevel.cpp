// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher sets a pupil's level: from the command line, killed while at it, and from the
// pupil's page.

#include "classfolder.h"
#include "classwindow.h"
#include "datafolder.h"
#include "levelnotes.h"
#include "program.h"
#include "pupilpage.h"
#include "testsupport.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QRandomGenerator>
#include <QTableView>
#include <QToolBar>
#include <csignal>

namespace {
// The accent sends a non-ASCII name through the arguments, the file names and the French messages.
const QString kPupil = QStringLiteral("Zoé");
// The same bytes as atLevel(5): the tests start from level 5, so a change to 3 is noted as from 5
// to 3.
const QByteArray kFile = recorded(5, {"Niveau 4 : 22 points.", "Niveau 5 : 9 points."});
// The confirming button's whole text, the ampersand of its Alt letter included, as the tests give
// it to MessageBoxCloser::press.
const QString kChange = QStringLiteral("&Changer le niveau");

// The two results lines are those of kFile and the level alone varies. Comparing a whole file with
// atLevel(3) therefore shows both that the level was written and that every other byte was kept.
QByteArray atLevel(int level) {
    return recorded(level, {"Niveau 4 : 22 points.", "Niveau 5 : 9 points."});
}

// Looks through all descendants of the window for an exact text. The result is null when there is
// none, so callers check it before using it.
QAction* actionNamed(const QWidget& window, const QString& text) {
    for (QAction* action : window.findChildren<QAction*>()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// Types a level into the box that asks for one, by keys, then Enter; counts the boxes.
class LevelTyper : public QObject {
public:
    // Must be built before the key that opens the box is sent: the box may run its own event loop,
    // and then nothing after that key runs until it is closed. The timer ticks inside that loop
    // and does the typing.
    explicit LevelTyper(const QString& level) {
        connect(&timer, &QTimer::timeout, this, [this, level] {
            // A message box is modal too, but the cast gives null for it, so the typer leaves the
            // confirmation to MessageBoxCloser. A box that has no focused field yet is tried again
            // at the next tick.
            auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            if (!box || !box->focusWidget())
                return;
            // One count for each box answered. Should Enter leave the box open, the next tick
            // would count it again, so a count of 1 also shows that the level was accepted.
            ++asked;
            QWidget* field = box->focusWidget();
            // Selects what the field already holds, so that typing replaces it. Without this, a
            // field showing 5 would end up with both digits.
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(field, level);
            QTest::keyClick(field, Qt::Key_Return);
        });
        timer.start(5);
    }
    // Still 0 when no box ever asked for a level, which is what the test of a playing pupil relies
    // on.
    int asked = 0;

private:
    QTimer timer;
};

// Zoé, playing on SALLE-3 now.
void writePlayingPupil(const ElevesFolder& eleves) {
    eleves.results(kPupil, kFile);
    // A failed check here returns from this helper only. The calling test goes on, though the
    // failure is recorded.
    QVERIFY(QDir(eleves.path()).mkdir(u"Presence"_qs));
    // The presence file bears the pupil's name. It counts as fresh because it has just been
    // written, whatever the moment given inside it.
    writeBytes(eleves.path() + u"/Presence/"_qs + kPupil,
               presenceBy("SALLE-3", "2027-01-05T09:30:00"));
}

// Finds the pupil by the name in column 0 and returns the text beside it in column 1, in the order
// and with the filter now shown. An absent name gives an empty string, so the caller's comparison
// fails instead of reading a bad index.
QString levelShown(QTableView* table, const QString& name) {
    QAbstractItemModel* model = table->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, 0).data().toString() == name)
            return model->index(row, 1).data().toString();
    }
    return {};
}
} // namespace

// Each test builds an ElevesFolder of its own, so none depends on what another left. A slot ending
// in _data supplies the rows that the slot of the same name fetches, once per row.
class TestSetLevel : public QObject {
    Q_OBJECT

private slots:
    void fromTheCommandLine();
    void refusedOnTheCommandLine_data();
    void refusedOnTheCommandLine();
    void unreadableLevelRepaired();
    void alreadyAtThatLevel();
    void wrongOptions_data();
    void wrongOptions();
    void killedWhileChanging();
    void fromThePupilsPage();
    void refusedOnThePupilsPage();
    void fromTheClassTableByKeys();
    void playingRefusedBeforeTheLevelIsAsked();
};

void TestSetLevel::fromTheCommandLine() {
    ElevesFolder eleves;
    eleves.results(kPupil, kFile);
    const Run run = runProgram({u"--niveau"_qs, u"3"_qs, u"--eleve"_qs, kPupil, eleves.path()});
    // Compared before the exit code, so that a run that fails shows its message in the test's
    // output.
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    // A change that succeeds prints nothing; only a level already reached is told on standard
    // output.
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(fileBytes(eleves.dataFolder() + kPupil), atLevel(3));
    const QList<LevelNote> notes = readLevelNotes(eleves.path() + u"/Suivi/niveaux.csv"_qs);
    QCOMPARE(notes.size(), 1);
    QCOMPARE(notes[0].pupil, kPupil);
    QCOMPARE(notes[0].from, 5);
    QCOMPARE(notes[0].to, 3);
    // A day's difference is allowed, since midnight may pass between the change and this check.
    QVERIFY(std::abs(notes[0].at.date().daysTo(QDate::currentDate())) <= 1);
}

void TestSetLevel::refusedOnTheCommandLine_data() {
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("pupil");
    QTest::addColumn<QByteArray>("presence"); // empty: none; written now, so fresh
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("message");
    // 0 and 13 are the nearest numbers on either side of the range accepted.
    QTest::newRow("level 0") << u"0"_qs << kPupil << QByteArray() << kFile
                             << QByteArray("le niveau doit être un nombre de 1 à 12, pas « 0 »");
    QTest::newRow("level 13") << u"13"_qs << kPupil << QByteArray() << kFile
                              << QByteArray("le niveau doit être un nombre de 1 à 12, pas « 13 »");
    QTest::newRow("level trois") << u"trois"_qs << kPupil << QByteArray() << kFile
                                 << QByteArray(
                                        "le niveau doit être un nombre de 1 à 12, pas « trois »");
    // The folder still holds Zoé, so the refusal is about the name and not about an empty class.
    QTest::newRow("unknown pupil") << u"3"_qs << u"Léa"_qs << QByteArray() << kFile
                                   << QByteArray("pas d'élève « Léa » dans le dossier");
    QTest::newRow("playing")
        << u"3"_qs << kPupil << presenceBy("SALLE-3", "2027-01-05T09:30:00") << kFile
        << QByteArray("Zoé joue en ce moment sur SALLE-3 : réessayez quand l'élève aura fini.");
    // "04", " 4" and "+5" would all pass QString::toInt as 4, 4 and 5. These three rows require
    // the text itself to be checked, not just the number it converts to.
    QTest::newRow("a zero in front") << u"04"_qs << kPupil << QByteArray() << kFile
                                     << QByteArray("le niveau doit être un nombre de 1 à 12, "
                                                   "pas « 04 »");
    QTest::newRow("a blank in front") << u" 4"_qs << kPupil << QByteArray() << kFile
                                      << QByteArray("le niveau doit être un nombre de 1 à 12, "
                                                    "pas «  4 »");
    QTest::newRow("a sign") << u"+5"_qs << kPupil << QByteArray() << kFile
                            << QByteArray("le niveau doit être un nombre de 1 à 12, pas « +5 »");
    // The file ends with its heading, so there is no level line to replace. This is refused, while
    // a level line holding a word is mended, as unreadableLevelRepaired checks.
    QTest::newRow("no level line")
        << u"3"_qs << kPupil << QByteArray() << QByteArray("Niveau atteint")
        << QByteArray("le niveau de Zoé n'a pas pu être changé : «  » "
                      "n'est pas un nombre");
}

void TestSetLevel::refusedOnTheCommandLine() {
    QFETCH(QString, level);
    QFETCH(QString, pupil);
    QFETCH(QByteArray, presence);
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, message);
    ElevesFolder eleves;
    eleves.results(kPupil, file);
    // The Presence folder exists only in the row that needs it; the others run without one, as in
    // a class where nobody has played.
    if (!presence.isEmpty()) {
        QVERIFY(QDir(eleves.path()).mkdir(u"Presence"_qs));
        writeBytes(eleves.path() + u"/Presence/"_qs + kPupil, presence);
    }
    const Run run = runProgram({u"--niveau"_qs, level, u"--eleve"_qs, pupil, eleves.path()});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QByteArray());
    // Only the start is compared, since the program may add to the message. The count of line
    // breaks below keeps the whole to a single line.
    QVERIFY2(run.err.startsWith("constellation-suivi : " + message), run.err.constData());
    QCOMPARE(run.err.count('\n'), 1);
    // A refusal must come before anything is written: the results file keeps its bytes, and not
    // even the notes' folder is created.
    QCOMPARE(fileBytes(eleves.dataFolder() + kPupil), file);
    QVERIFY(!QFileInfo::exists(eleves.path() + u"/Suivi"_qs));
}

// The pupils' program cannot load Gabriel, whose level line is a word: the teacher's level
// mends it, every other byte kept, noted from 0.
void TestSetLevel::unreadableLevelRepaired() {
    ElevesFolder eleves;
    // The word sits on the line after the heading, where the level is read. Only those bytes may
    // differ afterwards: "trois" becomes "2".
    const QByteArray broken =
        "Niveau atteint :\ntrois\nTes r\xc3\xa9sultats :\nNiveau 3 : 9 points.\n";
    eleves.results(u"Gabriel"_qs, broken);
    const Run run =
        runProgram({u"--niveau"_qs, u"2"_qs, u"--eleve"_qs, u"Gabriel"_qs, eleves.path()});
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(fileBytes(eleves.dataFolder() + u"Gabriel"_qs),
             QByteArray("Niveau atteint :\n2\nTes r\xc3\xa9sultats :\nNiveau 3 : 9 points.\n"));
    const QList<LevelNote> notes = readLevelNotes(eleves.path() + u"/Suivi/niveaux.csv"_qs);
    QCOMPARE(notes.size(), 1);
    QCOMPARE(notes[0].pupil, u"Gabriel"_qs);
    QCOMPARE(notes[0].from, 0);
    QCOMPARE(notes[0].to, 2);
}

// A change that changes nothing is said, and noted nowhere.
void TestSetLevel::alreadyAtThatLevel() {
    ElevesFolder eleves;
    eleves.results(kPupil, atLevel(4));
    const Run run = runProgram({u"--niveau"_qs, u"4"_qs, u"--eleve"_qs, kPupil, eleves.path()});
    // Asking for the level already reached is no error: the exit code is 0 and the sentence goes
    // to standard output.
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.out, QByteArray("Zoé est déjà au niveau 4.\n"));
    QCOMPARE(fileBytes(eleves.dataFolder() + kPupil), atLevel(4));
    QVERIFY(!QFileInfo::exists(eleves.path() + u"/Suivi"_qs));
}

void TestSetLevel::wrongOptions_data() {
    QTest::addColumn<QStringList>("options");
    QTest::newRow("no pupil") << QStringList{u"--niveau"_qs, u"3"_qs};
    // wrongOptions appends the folder, so its path lands where the level is expected, and no pupil
    // is named.
    QTest::newRow("no level") << QStringList{u"--niveau"_qs};
    QTest::newRow("with --csv") << QStringList{u"--csv"_qs, u"--niveau"_qs, u"3"_qs, u"--eleve"_qs,
                                               kPupil};
    QTest::newRow("with --pdf") << QStringList{u"--pdf"_qs, u"x.pdf"_qs,   u"--niveau"_qs,
                                               u"3"_qs,     u"--eleve"_qs, kPupil};
    QTest::newRow("with a period") << QStringList{u"--niveau"_qs, u"3"_qs,        u"--eleve"_qs,
                                                  kPupil,         u"--depuis"_qs, u"2026-09-01"_qs};
    // A repeated option is refused rather than letting the first or the last value win.
    QTest::newRow("twice") << QStringList{u"--niveau"_qs, u"3"_qs,       u"--niveau"_qs,
                                          u"4"_qs,        u"--eleve"_qs, kPupil};
}

void TestSetLevel::wrongOptions() {
    QFETCH(QStringList, options);
    ElevesFolder eleves;
    eleves.results(kPupil, kFile);
    const Run run = runProgram(options << eleves.path());
    // 2 means that the options do not fit together and the usage is shown; a level or a pupil
    // refused for its value gives 1 and a single line instead.
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.err.startsWith("Usage : constellation-suivi"));
    QCOMPARE(fileBytes(eleves.dataFolder() + kPupil), kFile);
}

// Killed at any moment, the program leaves the old file or the new one, each whole, nothing
// taken for a pupil beside them, and notes that read back whole, each a change that was made.
void TestSetLevel::killedWhileChanging() {
    ElevesFolder eleves;
    eleves.results(kPupil, kFile);
    const QString notesPath = eleves.path() + u"/Suivi/niveaux.csv"_qs;
    // Kills spread over twice the time of a whole change on this machine, sanitizers included.
    QElapsedTimer clock;
    // This first run is left to finish. It measures a whole change, starting the process included,
    // and leaves the pupil at level 1.
    clock.start();
    QCOMPARE(runProgram({u"--niveau"_qs, u"1"_qs, u"--eleve"_qs, kPupil, eleves.path()}).exitCode,
             0);
    const qint64 wholeUs = clock.nsecsElapsed() / 1000;
    // Told, so that a failure's kill times can be had again: KILL_SEED=… tst_setlevel.
    const quint32 seed = qEnvironmentVariableIsSet("KILL_SEED")
                             ? qEnvironmentVariable("KILL_SEED").toUInt()
                             : QRandomGenerator::system()->generate();
    qInfo("kill times drawn from seed %u", seed);
    // The same seed draws the same sequence, but each delay is bounded by wholeUs, which is
    // measured anew at every run.
    QRandomGenerator killTimes(seed);
    // Collects the distinct contents found after the kills. A single one would mean that no kill
    // let a change through and that the loop had proved little.
    QSet<QByteArray> seen;
    for (int round = 0; round < 60; ++round) {
        // Round 0 asks for level 1, round 11 for 12 and round 12 for 1 again. Two rounds in a row
        // never ask for the same level, so a change that completes shows as other bytes.
        const int level = 1 + round % 12;
        QProcess process;
        process.start(QStringLiteral(SUIVI_PROGRAM), {u"--niveau"_qs, QString::number(level),
                                                      u"--eleve"_qs, kPupil, eleves.path()});
        // The process number is valid only once the program has started. With 0 in its place,
        // kill() would signal the test's own process group.
        QVERIFY(process.waitForStarted());
        // For a whole change of 40,000 µs the delay is drawn from 0 to 79,999 µs, so some kills
        // fall during the change and others after it.
        QThread::usleep(killTimes.bounded(2 * wholeUs));
        ::kill(static_cast<pid_t>(process.processId()), SIGKILL);
        // The program must be gone before its files are looked at, so that nothing is still being
        // written.
        process.waitForFinished();
        // A kill inside the save's lock leaves it for a few seconds, and the next rounds would
        // only wait for it: taken away, as its staleness would.
        for (const QString& lock :
             QDir(eleves.dataFolder())
                 .entryList({u".constellation-verrou-*"_qs}, QDir::Dirs | QDir::Hidden))
            QDir(eleves.dataFolder() + lock).removeRecursively();
        const QByteArray now = fileBytes(eleves.dataFolder() + kPupil);
        bool whole = false;
        // Any of the twelve levels is accepted, not just this round's: a kill before the save
        // leaves whatever an earlier round wrote.
        for (int l = 1; l <= 12; ++l)
            whole = whole || now == atLevel(l) || now == kFile;
        QVERIFY2(whole, now.constData());
        seen.insert(now);
        // A kill may leave the save's private folder, never a second pupil.
        QCOMPARE(listDataFolder(eleves.dataFolder()).players, QStringList{kPupil});
        // Every note must read back with levels from 1 to 12. A 0 in "from" would mean that the
        // program had met a level it could not read.
        for (const LevelNote& note : readLevelNotes(notesPath)) {
            QCOMPARE(note.pupil, kPupil);
            QVERIFY(note.to >= 1 && note.to <= 12);
            QVERIFY(note.from >= 1 && note.from <= 12);
        }
    }
    // The kills fell both before and after some renames.
    QVERIFY(seen.size() > 1);
    // And a change after all the kills goes through whole.
    const Run run = runProgram({u"--niveau"_qs, u"7"_qs, u"--eleve"_qs, kPupil, eleves.path()});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(fileBytes(eleves.dataFolder() + kPupil), atLevel(7));
    QCOMPARE(readLevelNotes(notesPath).last().to, 7);
}

void TestSetLevel::fromThePupilsPage() {
    ElevesFolder eleves;
    eleves.results(kPupil, kFile);
    eleves.results(u"Anna"_qs, kNewPlayer);
    ClassWindow window(eleves.path());
    QCOMPARE(levelShown(window.table(), kPupil), u"5"_qs);
    // "Élève › Changer de niveau…" on a pupil's page only.
    QAction* change = nullptr;
    for (QAction* action : window.findChildren<QAction*>()) {
        if (action->text() == u"Changer de niveau…"_qs)
            change = action;
    }
    QVERIFY(change);
    QCOMPARE(change->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    // Disabled in a window just opened. On the class table it becomes available once a row is
    // selected, as fromTheClassTableByKeys checks.
    QVERIFY(!change->isEnabled());
    window.showQuantities();
    QVERIFY(!change->isEnabled());
    window.showPupil(kPupil);
    QVERIFY(change->isEnabled());
    {
        // Asked first: a "no" changes nothing.
        MessageBoxCloser closer;
        closer.press = u"Annuler"_qs;
        window.changeShownLevel(3);
        QCOMPARE(closer.texts, QStringList{u"Mettre Zoé au niveau 3 (les quantités de 1 à 29) ? Sa "
                                           "prochaine série sera de ce niveau."_qs});
        // The pupil's name is part of the text; as plain text, any markup in a name is shown as
        // typed.
        QCOMPARE(closer.seen[0].labelFormat, Qt::PlainText);
    }
    QCOMPARE(fileBytes(eleves.dataFolder() + kPupil), kFile);
    {
        MessageBoxCloser closer;
        closer.press = kChange;
        window.changeShownLevel(3);
        // Only the confirmation appears: a change that succeeds opens no second box.
        QCOMPARE(closer.texts.size(), 1);
    }
    QCOMPARE(fileBytes(eleves.dataFolder() + kPupil), atLevel(3));
    // The page at once, with its mark, and the table as soon as it is read again.
    QVERIFY(window.shownPupil());
    QCOMPARE(window.shownPupil()->level, 3);
    QCOMPARE(window.shownPupil()->levelNotes.size(), 1);
    QCOMPARE(window.shownPupil()->levelNotes[0].to, 3);
    QTRY_VERIFY(!window.loading());
    QCOMPARE(levelShown(window.table(), kPupil), u"3"_qs);
    QCOMPARE(levelShown(window.table(), u"Anna"_qs), u"1"_qs);
}

void TestSetLevel::refusedOnThePupilsPage() {
    ElevesFolder eleves;
    writePlayingPupil(eleves);
    ClassWindow window(eleves.path());
    window.showPupil(kPupil);
    MessageBoxCloser closer;
    closer.press = kChange;
    window.changeShownLevel(3);
    // changeShownLevel asks for confirmation first and meets the presence while making the change,
    // hence two boxes. Ctrl+N looks at the presence before asking anything.
    QCOMPARE(closer.texts.size(), 2);
    QCOMPARE(closer.texts[1],
             u"Zoé joue en ce moment sur SALLE-3 : réessayez quand l'élève aura fini."_qs);
    QCOMPARE(closer.seen[1].labelFormat, Qt::PlainText);
    QCOMPARE(fileBytes(eleves.dataFolder() + kPupil), kFile);
    // The page keeps the level that is in the file: it does not run ahead of a change that may be
    // refused.
    QCOMPARE(window.shownPupil()->level, 5);
}

// Ctrl+N on the class table's selected row: the level typed in its box, then confirmed.
void TestSetLevel::fromTheClassTableByKeys() {
    ElevesFolder eleves;
    eleves.results(u"Anna"_qs, kNewPlayer);
    eleves.results(kPupil, kFile);
    ClassWindow window(eleves.path());
    window.show();
    // Shortcuts and keyboard focus work only in the active window.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTRY_VERIFY(!window.loading());
    QAction* change = actionNamed(window, u"Changer de niveau…"_qs);
    QVERIFY(change);
    window.table()->setFocus();
    // Ctrl+Home goes to the first row, Anna, and Down to the second, Zoé. The check below makes
    // sure of it before any level is changed.
    QTest::keyClick(window.table(), Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(window.table(), Qt::Key_Down);
    QCOMPARE(window.table()->currentIndex().data().toString(), kPupil);
    QVERIFY(change->isEnabled());
    LevelTyper typer(u"3"_qs);
    MessageBoxCloser closer;
    closer.press = kChange;
    QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier);
    QTRY_COMPARE(fileBytes(eleves.dataFolder() + kPupil), atLevel(3));
    QCOMPARE(typer.asked, 1);
    QCOMPARE(closer.texts, QStringList{u"Mettre Zoé au niveau 3 (les quantités de 1 à 29) ? Sa "
                                       "prochaine série sera de ce niveau."_qs});
    QTRY_COMPARE(levelShown(window.table(), kPupil), u"3"_qs);
    // The same level again: said, noted nowhere.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier);
    // One box from the first change and two from this one; the last of them says that nothing had
    // to change.
    QTRY_COMPARE(closer.texts.size(), 3);
    QCOMPARE(closer.texts[2], u"Zoé est déjà au niveau 3."_qs);
    QCOMPARE(readLevelNotes(eleves.path() + u"/Suivi/niveaux.csv"_qs).size(), 1);
}

// A pupil who is playing: Ctrl+N says so at once, no level is asked.
void TestSetLevel::playingRefusedBeforeTheLevelIsAsked() {
    ElevesFolder eleves;
    writePlayingPupil(eleves);
    ClassWindow window(eleves.path());
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.showPupil(kPupil);
    LevelTyper typer(u"3"_qs);
    MessageBoxCloser closer;
    QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier);
    QTRY_COMPARE(closer.texts.size(), 1);
    QCOMPARE(closer.texts[0],
             u"Zoé joue en ce moment sur SALLE-3 : réessayez quand l'élève aura fini."_qs);
    // The typer would have answered and counted any level box, so 0 shows that none was opened.
    QCOMPARE(typer.asked, 0);
    QCOMPARE(fileBytes(eleves.dataFolder() + kPupil), kFile);
}

// Supplies main() with the application object the windows need. The .moc is included below because
// the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestSetLevel)
#include "tst_setlevel.moc"
