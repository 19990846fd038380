// SPDX-License-Identifier: GPL-3.0-or-later
// The menu, the end-of-series panel and the closing of the window: which commands
// record an interrupted series, at which level, and what each leaves on screen.

#include "errors.h"
#include "testsupport.h"
#include "tform1.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <map>

namespace {

const QString kPlayer = QStringLiteral("Léa");
// Any value but 0 would do: quitting ends the event loop with 0, so this one can only come from
// the fallback exit in exitCodeOf.
constexpr int kStillRunning = 42;

// What the pupil sees: the panels shown, the controls enabled, the clocks running.
QString screens(const TForm1& form) {
    // The order is fixed: panels, then controls, then clocks. The strings expected in the tables
    // must follow it, as in "Edit1 BitBtn5 BitBtn1 Timer2".
    QStringList seen;
    const std::pair<const char*, const QWidget*> shown[] = {
        {"Entree", form.Entree}, {"Fini", form.Fini}, {"commence", form.commence}};
    for (const auto& [name, widget] : shown)
        if (widget->isVisibleTo(&form))
            seen.append(name);
    const std::pair<const char*, const QWidget*> enabled[] = {
        {"Edit1", form.Edit1}, {"BitBtn5", form.BitBtn5}, {"BitBtn1", form.BitBtn1}};
    for (const auto& [name, widget] : enabled)
        if (widget->isEnabled())
            seen.append(name);
    if (form.Timer2->isActive())
        seen.append("Timer2");
    if (form.Timer3->isActive())
        seen.append("Timer3");
    return seen.join(u' ');
}

// The pupil's file at `level`, then the window up to the given point:
// "none" no player chosen, "entry" chosen, "series" under way with `score` points,
// "ended" played to its hundredth tick with `score` points.
void prepare(Classroom& room, const QString& setup, int level, int score) {
    // The checks in this helper only leave the helper when they fail, so its callers look at
    // currentTestFailed() before they go on.
    room.addPupil(kPlayer, registered(level));
    TForm1& form = room.open();
    if (setup == u"none") {
        // Points without a player: the rows that start from here check that they are not written
        // to anybody's file.
        form.state.score = score;
        return;
    }
    form.ComboBox1->setEditText(kPlayer);
    QCOMPARE(form.state.niveau, level);
    if (setup == u"entry")
        return;
    form.BitBtn1Click();
    form.commenceClick();
    // Set after the start, because a new series begins again at 0: in the row "the next series
    // records again", 15 points followed by two more give a line of 2 points.
    form.state.score = score;
    if (setup == u"series")
        return;
    clockTo(form);
    QVERIFY(form.Fini->isVisibleTo(&form));
}

// Calls the handlers directly rather than through their signals, so an error thrown by one comes
// back to the test as an exception instead of going through the event loop.
void run(TForm1& form, const QString& command) {
    const std::map<QString, std::function<void()>> commands = {
        {"MenuItem2", [&] { form.MenuItem2Click(); }},
        {"MenuItem4", [&] { form.MenuItem4Click(); }},
        {"MenuItem5", [&] { form.MenuItem5Click(); }},
        {"MenuItem6", [&] { form.MenuItem6Click(); }},
        {"BitBtn2", [&] { form.BitBtn2Click(); }},
        {"BitBtn3", [&] { form.BitBtn3Click(); }},
        {"BitBtn4", [&] { form.BitBtn4Click(); }},
        {"FormClose", [&] { form.FormClose(); }},
        {"close", [&] { QVERIFY(form.close()); }},
        {"commence", [&] { form.commenceClick(); }},
        {"point", [&] { ++form.state.score; }},
    };
    const auto found = commands.find(command);
    // An unknown name in a table fails here, before the end iterator could be called.
    QVERIFY2(found != commands.end(), qPrintable(command));
    found->second();
}

// Runs `action` inside the application's event loop; gives 0 when it asked the
// application to quit and kStillRunning when it did not.
int exitCodeOf(const std::function<void()>& action) {
    // Both timers are tied to this local object, so a shot still pending when the function returns
    // is dropped with it.
    QObject context;
    QTimer::singleShot(0, &context, [&] {
        action();
        // Queued only after the action has returned: message boxes run loops of their own inside
        // the action, and a fallback set earlier could fire in one of them.
        QTimer::singleShot(0, &context, [] { QCoreApplication::exit(kStillRunning); });
    });
    return QApplication::exec();
}

const QString kAboutStart = QStringLiteral("Ce logiciel vous est proposé par ");

} // namespace

// Each row works in a new Classroom, with its own folder and window. The tests that call
// prepare(), run() or step() look at currentTestFailed() afterwards, since a failed QVERIFY there
// returns from the helper alone.
class TestCommands : public QObject {
    Q_OBJECT

private slots:
    // The boxes are titled with the program's name: here the pupils' program's, its executable's.
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("constellation")); }
    void commandSequences_data();
    void commandSequences();
    void failedRecordStopsTheCommand_data();
    void failedRecordStopsTheCommand();
    void quitEndsTheEventLoop_data();
    void quitEndsTheEventLoop();
    void panelQuitRetriesAFailedEndOfSeries();
    void failedSeriesStaysWithItsPupil_data();
    void failedSeriesStaysWithItsPupil();
    void aboutBoxLeavesTheClocksRunning();
    void presenceGoesAtEveryWayOut_data();
    void presenceGoesAtEveryWayOut();
    void heartbeatRenewsThePresence_data();
    void heartbeatRenewsThePresence();
    void seriesPreparedHoldsThePresence_data();
    void seriesPreparedHoldsThePresence();
};

void TestCommands::commandSequences_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("score");
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<int>("niveau");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("screens");

    const QString series = QStringLiteral("series");
    const QString ended = QStringLiteral("ended");
    const QString running = QStringLiteral("Edit1 BitBtn5 Timer2");
    // Differs from the line above by BitBtn1 alone: recording the interrupted series enables it,
    // while the answer field and the clock stay as they were.
    const QString runningRecorded = QStringLiteral("Edit1 BitBtn5 BitBtn1 Timer2");
    const QString ready = QStringLiteral("commence Edit1");

    // Level 1 is the lowest, so the command does nothing at all: the 8 points are not written and
    // the series goes on.
    QTest::newRow("Niveau précédent at level 1")
        << series << 1 << 8 << QStringList{"MenuItem5"} << 1 << registered(1) << running;
    // The level goes down from 3 to 2 before the record is made, so both the file's level and the
    // line say 2.
    QTest::newRow("Niveau précédent at level 3 with 8 points")
        << series << 3 << 8 << QStringList{"MenuItem5"} << 2
        << recorded(2, {"Niveau 2 : 8 points."}) << ready;
    // The first command records and goes to 2, the second goes to 1 with nothing left to record.
    // The file therefore stays at level 2 while the window is at 1.
    QTest::newRow("Niveau précédent twice")
        << series << 3 << 8 << QStringList{"MenuItem5", "MenuItem5"} << 1
        << recorded(2, {"Niveau 2 : 8 points."}) << ready;
    // The 22 points have already taken the pupil from 3 to 4 and into the file. Going back to 3
    // changes the window's level, not the file's.
    QTest::newRow("Niveau précédent after a passed series")
        << ended << 3 << 22 << QStringList{"MenuItem5"} << 3
        << recorded(4, {"Niveau 3 : 22 points."}) << ready;
    // No series has been played, so the file stays as registered at level 3; the command still
    // leads straight to a series prepared at level 2.
    QTest::newRow("Niveau précédent before any series")
        << "entry" << 3 << 0 << QStringList{"MenuItem5"} << 2 << registered(3) << ready;

    // With the next row, the two sides of the threshold: 21 points pass the level, 20 do not. The
    // line keeps the level played, 4, while the file moves on to 5.
    QTest::newRow("Changer de joueur with 21 points at level 4")
        << series << 4 << 21 << QStringList{"MenuItem6"} << 5
        << recorded(5, {"Niveau 4 : 21 points."}) << "Entree BitBtn1";
    QTest::newRow("Changer de joueur with 20 points at level 4")
        << series << 4 << 20 << QStringList{"MenuItem6"} << 4
        << recorded(4, {"Niveau 4 : 20 points."}) << "Entree BitBtn1";
    // A series at 0 points leaves no line, and BitBtn1 is not enabled either.
    QTest::newRow("Changer de joueur without a point")
        << series << 4 << 0 << QStringList{"MenuItem6"} << 4 << registered(4) << "Entree";
    QTest::newRow("Changer de joueur after a passed series")
        << ended << 4 << 21 << QStringList{"MenuItem6"} << 5
        << recorded(5, {"Niveau 4 : 21 points."}) << "Entree Fini BitBtn1";
    // The first command has recorded the 10 points; quitting afterwards must not write them a
    // second time.
    QTest::newRow("Changer de joueur, then Quitter")
        << series << 2 << 10 << QStringList{"MenuItem6", "MenuItem4"} << 2
        << recorded(2, {"Niveau 2 : 10 points."}) << "Entree BitBtn1";

    // Three ways of leaving, held to the same results: the menu, the handler called alone and the
    // window's own closing.
    for (const char* command : {"MenuItem4", "FormClose", "close"}) {
        // Leaving records the series but does not promote: 25 points would pass the level at the
        // series' end, yet the file and the window stay at 3.
        QTest::addRow("%s with 25 points at level 3", command)
            << series << 3 << 25 << QStringList{command} << 3
            << recorded(3, {"Niveau 3 : 25 points."}) << runningRecorded;
        // The 5 points belong to no chosen player, so the pupil's file must stay as registered.
        QTest::addRow("%s before any player", command)
            << "none" << 1 << 5 << QStringList{command} << 1 << registered(1) << "Entree";
        QTest::addRow("%s before any right answer", command)
            << series << 3 << 0 << QStringList{command} << 3 << registered(3) << running;
    }

    QTest::newRow("Quitter on the panel after the series")
        << ended << 2 << 15 << QStringList{"BitBtn4"} << 2 << recorded(2, {"Niveau 2 : 15 points."})
        << "Fini BitBtn1";
    QTest::newRow("Continuer after a passed series")
        << ended << 2 << 21 << QStringList{"BitBtn2"} << 3 << recorded(3, {"Niveau 2 : 21 points."})
        << ready;
    QTest::newRow("Autre joueur") << ended << 2 << 15 << QStringList{"BitBtn3"} << 2
                                  << recorded(2, {"Niveau 2 : 15 points."}) << "Entree BitBtn1";
    // The series was recorded at its end; four more ways to record it must leave a single line.
    QTest::newRow("commands after the end record nothing more")
        << ended << 2 << 15 << QStringList{"MenuItem6", "MenuItem4", "FormClose", "close"} << 2
        << recorded(2, {"Niveau 2 : 15 points."}) << "Entree Fini BitBtn1";
    // The new series has no point yet, so quitting adds no line to the one already there.
    QTest::newRow("Continuer, then Quitter before a point")
        << ended << 2 << 15 << QStringList{"BitBtn2", "MenuItem4"} << 2
        << recorded(2, {"Niveau 2 : 15 points."}) << ready;
    // The score starts again with the series: two lines, of 15 and 2 points, not one of 17.
    QTest::newRow("the next series records again")
        << ended << 2 << 15 << QStringList{"BitBtn2", "commence", "point", "point", "MenuItem4"}
        << 2 << recorded(2, {"Niveau 2 : 15 points.", "Niveau 2 : 2 points."}) << runningRecorded;
    QTest::newRow("A propos during a series")
        << series << 3 << 5 << QStringList{"MenuItem2"} << 3 << registered(3) << running;
}

void TestCommands::commandSequences() {
    QFETCH(QString, setup);
    QFETCH(int, level);
    QFETCH(int, score);
    QFETCH(QStringList, commands);
    QFETCH(int, niveau);
    QFETCH(QByteArray, file);
    QFETCH(QString, screens);
    Classroom room;
    // Must exist before prepare(): with the setup "ended" the end-of-series box already opens in
    // there, and its text is counted below.
    MessageBoxCloser boxes;
    prepare(room, setup, level, score);
    if (QTest::currentTestFailed())
        return;
    TForm1& form = *room.form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    for (const QString& command : commands) {
        run(form, command);
        if (QTest::currentTestFailed())
            return;
    }

    QCOMPARE(form.state.niveau, niveau);
    QCOMPARE(fileBytes(room.file(kPlayer)), file);
    // Hidden files are listed too, so a temporary file left behind by the writing would show.
    QCOMPARE(QDir(room.data()).entryList(QDir::Files | QDir::Hidden), QStringList{kPlayer});
    // The "::" is needed: the column fetched above has the same name as the function and hides it.
    QCOMPARE(::screens(form), screens);
    // Only the messages that the commands show; no error.
    QCOMPARE(boxes.texts.count(kEnd), setup == u"ended" ? 1 : 0);
    const auto abouts = std::ranges::count_if(
        boxes.texts, [](const QString& text) { return text.startsWith(kAboutStart); });
    QCOMPARE(abouts, commands.count(QStringLiteral("MenuItem2")));
    // The end-of-series and about boxes together make up the whole list, so an error message of
    // whatever wording fails here.
    QCOMPARE(boxes.texts.size(), boxes.texts.count(kEnd) + abouts);
}

void TestCommands::failedRecordStopsTheCommand_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("score");
    QTest::addColumn<int>("niveau");
    QTest::addColumn<QString>("screens");

    // The level has already gone down when the record fails, hence 2. The clock is still active,
    // but the field and its button are disabled.
    QTest::newRow("Niveau précédent") << "MenuItem5" << 3 << 8 << 2 << "Timer2";
    // The failure does not take the promotion back: 21 points lead to level 5 in the window, while
    // the next row's 20 stay at 4.
    QTest::newRow("Changer de joueur, 21 points") << "MenuItem6" << 4 << 21 << 5 << "";
    QTest::newRow("Changer de joueur, 20 points") << "MenuItem6" << 4 << 20 << 4 << "";
    // Staying after a leaving that failed: the series, recorded as it stood, is over.
    QTest::newRow("Quitter") << "MenuItem4" << 3 << 25 << 3 << "";
    QTest::newRow("closing the window") << "close" << 3 << 25 << 3 << "";
}

// The data folder gone mid-series: the error is shown and the rest of the command does not run.
void TestCommands::failedRecordStopsTheCommand() {
    QFETCH(QString, command);
    QFETCH(int, level);
    QFETCH(int, score);
    QFETCH(int, niveau);
    QFETCH(QString, screens);
    Classroom room;
    MessageBoxCloser boxes;
    prepare(room, QStringLiteral("series"), level, score);
    if (QTest::currentTestFailed())
        return;
    TForm1& form = *room.form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Removed only now, because choosing the pupil and starting the series need the file.
    QVERIFY(QDir(room.folder.path() + "/Eleves").removeRecursively());

    // As the pupil gives it: through the menu or the window's close control.
    const std::map<QString, QAction*> menu = {{"MenuItem4", form.MenuItem4},
                                              {"MenuItem5", form.MenuItem5},
                                              {"MenuItem6", form.MenuItem6}};
    // Run in the event loop and through the signals, so that the error thrown by the command ends
    // in a message box, whose text is compared below.
    const int exitCode = exitCodeOf([&] {
        if (command == u"close")
            QVERIFY(!form.close());
        else
            menu.at(command)->trigger();
    });

    QCOMPARE(exitCode, kStillRunning);
    // Leaving asks whether to leave all the same; the pupil stays.
    const bool leaving = command == u"close" || command == u"MenuItem4";
    // The order counts: first what could not be recorded, then the question whether to close all
    // the same.
    const QStringList expected =
        leaving ? QStringList{unrecorded(kPlayer, kFileNotFound), kCloseUnrecorded}
                : QStringList{unrecorded(kPlayer, kFileNotFound)};
    QCOMPARE(boxes.texts, expected);
    QVERIFY(form.isVisible());
    QCOMPARE(form.state.niveau, niveau);
    // The stake is gone although nothing was written: the same points cannot be counted as a new
    // series by a later command. The score itself stays as it was.
    QCOMPARE(form.state.enjeu, false);
    QCOMPARE(form.state.score, score);
    QCOMPARE(::screens(form), screens);
    // Only the journal is written: it makes its folder, the data folder is not made again.
    QCOMPARE(entriesOf(room.folder.path() + "/Eleves"), QStringList{"Journal"});

    if (command == u"close") {
        // The folder back, the window closes and the series is kept.
        room.folder.makeDataFolder();
        // The series that failed was kept in memory, and this second closing writes it, still at
        // level 3 in spite of its 25 points, as leaving does not promote.
        QVERIFY(form.close());
        QCOMPARE(fileBytes(room.file(kPlayer)), recorded(3, {"Niveau 3 : 25 points."}));
    }
}

void TestCommands::quitEndsTheEventLoop_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("folderRemoved");
    QTest::newRow("Quitter in the menu") << "MenuItem4" << false;
    QTest::newRow("Quitter on the panel") << "BitBtn4" << false;
    // With the folder gone, a record would fail and show a message: the row expects none, and the
    // program to quit all the same.
    QTest::newRow("Quitter on the panel, folder removed") << "BitBtn4" << true;
}

void TestCommands::quitEndsTheEventLoop() {
    QFETCH(QString, command);
    QFETCH(bool, folderRemoved);
    Classroom room;
    MessageBoxCloser boxes;
    prepare(room, QStringLiteral("series"), 3, 25);
    if (QTest::currentTestFailed())
        return;
    TForm1& form = *room.form;
    if (folderRemoved)
        QVERIFY(QDir(room.folder.path() + "/Eleves").removeRecursively());
    QSignalSpy aboutToQuit(qApp, &QCoreApplication::aboutToQuit);

    const int code = exitCodeOf([&] {
        if (command == u"MenuItem4")
            form.MenuItem4->trigger();
        else
            form.BitBtn4->click();
    });

    // 0 is the code of a quit that was asked for; kStillRunning here would mean that the command
    // had left the program open.
    QCOMPARE(code, 0);
    QCOMPARE(aboutToQuit.count(), 1);
    QCOMPARE(boxes.texts, QStringList());
}

// A series whose record failed at its end is not lost when the pupil then quits from
// the panel: quitting closes the window, which tries again, and stays open while it fails.
void TestCommands::panelQuitRetriesAFailedEndOfSeries() {
    Classroom room;
    MessageBoxCloser boxes;
    prepare(room, QStringLiteral("series"), 3, 25);
    if (QTest::currentTestFailed())
        return;
    TForm1& form = *room.form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QString data = room.folder.path() + "/Eleves";
    QVERIFY(QDir(data).removeRecursively());
    // Stops one tick before the end, so that the hundredth, the one that records, can be given by
    // hand on its own.
    clockTo(form, 99);
    // Called directly, the slot lets its error through to the test; sent by the timer's signal it
    // would end in a message box instead.
    QVERIFY_THROWS_EXCEPTION(AppError, form.Timer2Timer());
    QCOMPARE(form.state.enjeu, false);

    QCOMPARE(exitCodeOf([&] { form.BitBtn4->click(); }), kStillRunning);
    QVERIFY(form.isVisible());
    // The last two messages alone are compared, as the end of the series has shown others before
    // them.
    QCOMPARE(boxes.texts.mid(boxes.texts.size() - 2),
             (QStringList{unrecorded(kPlayer, kFileNotFound), kCloseUnrecorded}));

    // The folder comes back without the pupil's file, which went with it: the file expected below
    // is written anew from what the window kept.
    QVERIFY(QDir().mkpath(data + "/KAZOU"));
    // The same button now succeeds: the closing writes the waiting series first, and only then
    // does the program quit. The level is 4, not 3, because this series did reach its end, with
    // more than 20 points.
    QCOMPARE(exitCodeOf([&] { form.BitBtn4->click(); }), 0);
    // The line names the level played; the file, the level reached.
    QCOMPARE(fileBytes(room.file(kPlayer)), recorded(4, {"Niveau 3 : 25 points."}));
}

namespace {

const QString kAli = QStringLiteral("Ali");
const QString kBea = QStringLiteral("Bea");
// Both pupils start with a line of their own, so a series put in the wrong file, or written over
// an older one, shows in the comparison.
const QByteArray kAliBefore = recorded(3, {"Niveau 3 : 4 points."});
const QByteArray kBeaBefore = recorded(5, {"Niveau 5 : 2 points."});
// Ali's series as it ended: 25 points at level 3, which promoted her to level 4.
const QByteArray kAliSeries = "Niveau 3 : 25 points.";

// One step of the pupil or the teacher, through the window's signals as the pupil gives it.
void step(TForm1& form, const Classroom& room, MessageBoxCloser& boxes, const QString& what) {
    const std::map<QString, std::function<void()>> steps = {
        {"room again",
         [&] {
             // rmdir succeeds because the folder standing in the file's place is empty. The file
             // then gets its earlier content back, so that what it gains afterwards comes from the
             // window.
             QVERIFY(QDir().rmdir(room.file(kAli)));
             writeBytes(room.file(kAli), kAliBefore);
         }},
        {"Quitter", [&] { form.MenuItem4->trigger(); }},
        {"Niveau précédent", [&] { form.MenuItem5->trigger(); }},
        {"Changer de joueur", [&] { form.MenuItem6->trigger(); }},
        {"Continuer", [&] { form.BitBtn2->click(); }},
        {"Autre joueur", [&] { form.BitBtn3->click(); }},
        {"JOUER", [&] { form.BitBtn1->click(); }},
        {"Commencer", [&] { form.commence->click(); }},
        {"Ali", [&] { form.ComboBox1->setEditText(kAli); }},
        {"Bea", [&] { form.ComboBox1->setEditText(kBea); }},
        {"Cléo registers",
         [&] {
             form.Edit2->setText(QStringLiteral("Cléo"));
             form.Button5->click();
         }},
        {"end", [&] { endSeries(form); }},
        {"close", [&] { form.close(); }},
        {"close without recording",
         [&] {
             // Changes which button the closer presses in the question box, so that the window
             // closes without the record instead of staying.
             boxes.press = kCloseAnyway;
             form.close();
         }},
    };
    // Handled before the table, since the number varies: "7 points" is cut at the first space and
    // sets the score to 7.
    if (what.endsWith(u" points")) {
        form.state.score = what.section(u' ', 0, 0).toInt();
        return;
    }
    const auto found = steps.find(what);
    QVERIFY2(found != steps.end(), qPrintable(what));
    found->second();
}

} // namespace

void TestCommands::failedSeriesStaysWithItsPupil_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QByteArray>("ali"); // "<missing>": a folder still in the file's place
    QTest::addColumn<QByteArray>("bea");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<bool>("closed");

    // The old line stays first and the failed series follows it once, with the file's level raised
    // from 3 to 4.
    const QByteArray ali = recorded(4, {"Niveau 3 : 4 points.", kAliSeries});
    // What fileBytes gives when there is no file to read, as while the folder stands in its place.
    const QByteArray aliFailing = "<missing>";
    const QStringList both{kAli, kBea};

    // "closed" is false even though quitting succeeds: no application loop runs in this test for
    // it to end, and the window stays on screen.
    QTest::newRow("room again, Quitter")
        << QStringList{"room again", "Quitter"} << ali << kBeaBefore << both << false;
    // The failed attempt must keep the series for the next one, and neither of them may write it
    // twice.
    QTest::newRow("Quitter still failing, room again, Quitter")
        << QStringList{"Quitter", "room again", "Quitter"} << ali << kBeaBefore << both << false;
    // Bea is chosen when the command tries again: her file must not receive Ali's points, even
    // while Ali's cannot be written.
    QTest::newRow("Autre joueur, Bea, Niveau précédent still failing")
        << QStringList{"Autre joueur", "Bea", "Niveau précédent"} << aliFailing << kBeaBefore
        << both << false;
    // The retry goes to Ali's file although Bea is the pupil chosen by then.
    QTest::newRow("Autre joueur, Bea, room again, Niveau précédent")
        << QStringList{"Autre joueur", "Bea", "room again", "Niveau précédent"} << ali << kBeaBefore
        << both << false;
    // A registration must work while a series is waiting: Cléo's file appears beside the two
    // others, and closing then delivers Ali's series.
    QTest::newRow("Autre joueur, a registration, room again, closing")
        << QStringList{"Autre joueur", "Cléo registers", "room again", "close"} << ali << kBeaBefore
        << QStringList{kAli, kBea, "Cléo"} << true;
    // Two series wait together and are written in the order they were played. The second is named
    // at level 4, since the first had promoted her, and its 7 points leave her there.
    QTest::newRow("Continuer, the next series fails too, room again, Quitter")
        << QStringList{"Continuer", "Commencer", "7 points", "end", "room again", "Quitter"}
        << recorded(4, {"Niveau 3 : 4 points.", kAliSeries, "Niveau 4 : 7 points."}) << kBeaBefore
        << both << false;
    // Promoted once: the next series is played, and named, at level 4.
    QTest::newRow("Changer de joueur failing, room again, Changer de joueur, a series")
        << QStringList{"Changer de joueur", "room again", "Changer de joueur", "JOUER", "Commencer",
                       "3 points",          "Quitter"}
        << recorded(4, {"Niveau 3 : 4 points.", kAliSeries, "Niveau 4 : 3 points."}) << kBeaBefore
        << both << false;
    // Bea's series goes to her file, and her 9 points keep her at level 5; Ali's goes to Ali's at
    // the latest on closing, so each file gains one line.
    QTest::newRow("Autre joueur, Bea plays a series, room again, closing")
        << QStringList{"Autre joueur", "Bea", "JOUER",      "Commencer",
                       "9 points",     "end", "room again", "close"}
        << ali << recorded(5, {"Niveau 5 : 2 points.", "Niveau 5 : 9 points."}) << both << true;
    // Chosen again, Ali finds her series and her level in her history.
    QTest::newRow("Autre joueur, Bea, room again, Ali again plays a series, Quitter")
        << QStringList{"Autre joueur", "Bea",       "room again", "Ali",
                       "JOUER",        "Commencer", "5 points",   "Quitter"}
        << recorded(4, {"Niveau 3 : 4 points.", kAliSeries, "Niveau 4 : 5 points."}) << kBeaBefore
        << both << false;
    // The box closer's usual answer to the question is to stay, so the window remains open and
    // nothing is written.
    QTest::newRow("closing still failing: the pupil stays")
        << QStringList{"close"} << aliFailing << kBeaBefore << both << false;
    QTest::newRow("closing still failing: closed without recording")
        << QStringList{"close without recording"} << aliFailing << kBeaBefore << both << true;
}

// Ali's series ends while her file cannot be written (a folder stands in its place); whatever
// follows, it reaches her file once, with the level she played, and nobody else's.
void TestCommands::failedSeriesStaysWithItsPupil() {
    QFETCH(QStringList, steps);
    QFETCH(QByteArray, ali);
    QFETCH(QByteArray, bea);
    QFETCH(QStringList, files);
    QFETCH(bool, closed);
    Classroom room;
    room.addPupil(kAli, kAliBefore);
    room.addPupil(kBea, kBeaBefore);
    MessageBoxCloser boxes;
    // The steps are given through the window's signals, so errors become messages here and do not
    // leave the handlers as exceptions.
    TForm1& form = room.openShown();
    form.ComboBox1->setEditText(kAli);
    form.BitBtn1->click();
    form.commence->click();
    form.state.score = 25;
    clockTo(form, 99);
    // Done between the ninety-ninth tick and the last: the pupil could be chosen and her series
    // played, and only the record at the end meets the obstacle.
    QVERIFY(QFile::remove(room.file(kAli)));
    // A folder under the file's name makes the writing fail whatever rights the account running
    // the test has.
    QVERIFY(QDir().mkdir(room.file(kAli)));
    // Emits the timer's signal for the hundredth tick, so that the error takes the program's usual
    // way into a message box.
    QVERIFY(QMetaObject::invokeMethod(form.Timer2, "timeout"));
    // The end of the series is announced before the failure. This also makes sure that a series is
    // really waiting when the steps begin.
    QCOMPARE(boxes.texts, (QStringList{kEnd, unrecorded(kAli, kAccessDenied)}));

    for (const QString& what : steps) {
        step(form, room, boxes, what);
        if (QTest::currentTestFailed())
            return;
    }

    QCOMPARE(fileBytes(room.file(kAli)), ali);
    QCOMPARE(fileBytes(room.file(kBea)), bea);
    QCOMPARE(entriesOf(room.data()), files);
    // The close step does not check its own result; whether the window went is judged here, once
    // the steps are over.
    QCOMPARE(!form.isVisible(), closed);
}

// The about box is modal but stops nothing: the series goes on behind it.
void TestCommands::aboutBoxLeavesTheClocksRunning() {
    Classroom room;
    MessageBoxCloser boxes;
    prepare(room, QStringLiteral("series"), 3, 5);
    if (QTest::currentTestFailed())
        return;
    TForm1& form = *room.form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    bool boxOpen = false;
    bool clocksRunning = false;
    QObject context;
    // trigger() returns only when the box is closed, so the look at the clocks is queued
    // beforehand and runs inside the box's own event loop.
    QTimer::singleShot(0, &context, [&] {
        // Kept in variables and checked after the box has gone: a QVERIFY in the lambda would
        // merely leave the lambda.
        boxOpen = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr;
        clocksRunning = form.Timer1->isActive() && form.Timer2->isActive();
    });
    form.MenuItem2->trigger();

    QVERIFY(boxOpen);
    QVERIFY(clocksRunning);
    QCOMPARE(boxes.texts.size(), 1);
    QCOMPARE(boxes.seen[0].title, QStringLiteral("constellation"));
    const QString text = boxes.texts[0];
    // The project's name, a line break, a contact address.
    QVERIFY2(text.startsWith(kAboutStart + QStringLiteral("Constellation\n")), qPrintable(text));
    // Anchored at both ends and without spaces, so the text after the first line break must be one
    // address and nothing more.
    static const QRegularExpression address(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[a-z]+$"));
    QVERIFY2(address.match(text.section(u'\n', 1)).hasMatch(), qPrintable(text));
    QVERIFY(form.Timer1->isActive());
    QVERIFY(form.Timer2->isActive());
    // The clocks went on behind the box, but the points of the series are untouched.
    QCOMPARE(form.state.score, 5);
}

void TestCommands::presenceGoesAtEveryWayOut_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("command"); // "Marie": that pupil chosen instead
    QTest::newRow("another pupil chosen") << "entry"
                                          << "Marie";
    QTest::newRow("Autre joueur") << "ended"
                                  << "BitBtn3";
    QTest::newRow("Changer de joueur") << "series"
                                       << "MenuItem6";
    QTest::newRow("Quitter in the menu") << "series"
                                         << "MenuItem4";
    QTest::newRow("Quitter on the panel") << "ended"
                                          << "BitBtn4";
    QTest::newRow("window closed") << "series"
                                   << "close";
}

// The pupil's presence file lives while the pupil stays chosen, and goes with them.
void TestCommands::presenceGoesAtEveryWayOut() {
    QFETCH(QString, setup);
    QFETCH(QString, command);
    Classroom room;
    MessageBoxCloser boxes;
    // Registered in each row, though chosen in one alone: the last check can then tell that the
    // other ways out take no presence for her.
    room.addPupil("Marie");
    prepare(room, setup, 3, 5);
    if (QTest::currentTestFailed())
        return;
    TForm1& form = *room.form;
    // The file must be there first, or its absence at the end would prove nothing.
    QVERIFY(QFileInfo(room.presenceOf(kPlayer)).isFile());

    if (command == u"Marie")
        form.ComboBox1->setEditText(command);
    else
        run(form, command);

    QVERIFY(!QFileInfo::exists(room.presenceOf(kPlayer)));
    QCOMPARE(QFileInfo::exists(room.presenceOf("Marie")), command == u"Marie");
}

void TestCommands::heartbeatRenewsThePresence_data() {
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<bool>("renewed");
    QTest::newRow("nothing") << "" << true;
    QTest::newRow("file removed") << "removed" << true;
    QTest::newRow("taken by another computer") << "taken" << false;
    QTest::newRow("pupil let go") << "released" << false;
}

// Each tick of the 30-second heartbeat writes the presence again, with the time it was taken,
// unless the pupil was let go or another computer took them since.
void TestCommands::heartbeatRenewsThePresence() {
    QFETCH(QString, meanwhile);
    QFETCH(bool, renewed);
    Classroom room;
    MessageBoxCloser boxes;
    prepare(room, QStringLiteral("series"), 3, 5);
    if (QTest::currentTestFailed())
        return;
    TForm1& form = *room.form;
    QCOMPARE(form.heartbeatTimer->interval(), 30 * 1000);
    QVERIFY(form.heartbeatTimer->isActive());
    const QString path = room.presenceOf(kPlayer);
    const QByteArray own = fileBytes(path);
    // A renewal writes the same bytes again, so the content alone could not show it. The file is
    // made 100 seconds old to let its time tell.
    const QDateTime aged = QDateTime::currentDateTime().addSecs(-100);
    setModified(path, aged);
    const QByteArray other = presenceBy("SALLE-3", "2026-12-16T09:42:07");
    if (meanwhile == u"removed")
        QVERIFY(QFile::remove(path));
    if (meanwhile == u"taken")
        writeBytes(path, other);
    // Lets the pupil go, which removes the file; the tick that follows must not bring it back.
    if (meanwhile == u"released")
        form.MenuItem6Click();

    // Gives the tick at once instead of waiting for 30 seconds.
    timeout(form.heartbeatTimer);
    // The heartbeat's file work runs on a thread of its own.
    QVERIFY(form.presence.waitForRenewal(5000));

    if (renewed) {
        QCOMPARE(fileBytes(path), own);
        // Later than 90 seconds after the aged time, so about ten seconds ago at most: a file left
        // alone would still bear the time set above.
        QVERIFY(QFileInfo(path).lastModified() > aged.addSecs(90));
    } else {
        // The other computer's file must be left byte for byte, and a pupil who was let go must
        // have no file again.
        QCOMPARE(fileBytes(path), meanwhile == u"taken" ? other : QByteArray("<missing>"));
    }
    // A heartbeat stays silent in each case, even when it finds that the pupil was taken
    // elsewhere.
    QCOMPARE(boxes.texts, QStringList());
}

void TestCommands::seriesPreparedHoldsThePresence_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("away");  // the command that leaves the series
    QTest::addColumn<QString>("again"); // the command that prepares the next one
    QTest::addColumn<bool>("takenMeanwhile");
    // Each way of leaving and coming back is played twice, with the pupil free and with her taken,
    // which gives six rows.
    for (const bool taken : {false, true}) {
        const char* meanwhile = taken ? "taken elsewhere meanwhile" : "free";
        QTest::addRow("Changer de joueur, JOUER, %s", meanwhile) << "series"
                                                                 << "MenuItem6"
                                                                 << "BitBtn1" << taken;
        QTest::addRow("Autre joueur, JOUER, %s", meanwhile) << "ended"
                                                            << "BitBtn3"
                                                            << "BitBtn1" << taken;
        QTest::addRow("Changer de joueur, Niveau précédent, %s", meanwhile) << "series"
                                                                            << "MenuItem6"
                                                                            << "MenuItem5" << taken;
    }
}

// The pupil let go by "Changer de joueur" or "Autre joueur" stays chosen; the next series
// prepared for her takes her presence again, unless another computer took her meanwhile: then
// she is refused as when chosen, and no series is prepared.
void TestCommands::seriesPreparedHoldsThePresence() {
    QFETCH(QString, setup);
    QFETCH(QString, away);
    QFETCH(QString, again);
    QFETCH(bool, takenMeanwhile);
    Classroom room;
    MessageBoxCloser boxes;
    prepare(room, setup, 3, 5);
    if (QTest::currentTestFailed())
        return;
    TForm1& form = *room.form;
    run(form, away);
    QVERIFY(!QFileInfo::exists(room.presenceOf(kPlayer)));
    // Drops the message that the setup "ended" has shown, so that the counts below concern the
    // second command alone.
    boxes.texts.clear();
    // A second window on the same folder, under another computer's name. It is opened in both
    // cases, so that choosing the pupil there is the only difference.
    const std::unique_ptr<TForm1> other = room.openAnother(QStringLiteral("SALLE-5"));
    if (takenMeanwhile)
        other->ComboBox1->setEditText(kPlayer);

    if (again == u"BitBtn1")
        form.BitBtn1->click();
    else
        run(form, again);

    const QByteArray holder = fileBytes(room.presenceOf(kPlayer));
    if (takenMeanwhile) {
        // The presence file begins with the holder's computer and a semicolon: the refusal must
        // have left SALLE-5 in possession.
        QVERIFY(holder.startsWith("SALLE-5;"));
        QCOMPARE(boxes.texts.size(), 1);
        QVERIFY2(boxes.texts.first().startsWith(kPlayer + " joue déjà sur l'ordinateur SALLE-5"),
                 qPrintable(boxes.texts.first()));
        QVERIFY(form.Entree->isVisibleTo(&form));
        QVERIFY(!form.commence->isVisibleTo(&form));
        // The refusal also undoes the choice: no player is left and BitBtn1 is disabled, so a
        // series cannot be started for her from this window without choosing again.
        QCOMPARE(form.state.joueur, ExerciseState::kNoPlayer);
        QVERIFY(!form.BitBtn1->isEnabled());
    } else {
        // The window has written its own computer's name again, and the series is ready to begin
        // without a message.
        QVERIFY(holder.startsWith(form.presence.computer.toUtf8() + ';'));
        QCOMPARE(boxes.texts, QStringList());
        QVERIFY(!form.Entree->isVisibleTo(&form));
        QVERIFY(form.commence->isVisibleTo(&form));
    }
}

QTEST_MAIN(TestCommands)
#include "tst_commands.moc"
