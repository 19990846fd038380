// SPDX-License-Identifier: GPL-3.0-or-later
// The results file as the window uses it: loading a player, recording a series,
// and what is left on disk and on screen when either fails.

#include "errors.h"
#include "historylist.h"
#include "resultsfile.h"
#include "testsupport.h"
#include "tform1.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

// A series under way with `points` right answers, as "JOUER" leaves it.
void playSeries(TForm1& form, int points) {
    // Calls the handler itself, so it starts a series even when the button is disabled;
    // loadErrorsKeepTheFile relies on that. isVisibleTo() works for a window never shown. A failed
    // check leaves this helper, not the calling test, though Qt Test still records the failure.
    form.BitBtn1Click();
    QVERIFY(form.commence->isVisibleTo(&form));
    form.state.score = points;
}

// A folder's modification time, as a save that made it at `time` left it.
void setFolderModified(const QString& path, const QDateTime& time) {
    // Access time first, then modification time, both in whole seconds. Any later change to the
    // folder's entries sets the modification time anew, so this call has to come last.
    const timespec times[2] = {{time.toSecsSinceEpoch(), 0}, {time.toSecsSinceEpoch(), 0}};
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

} // namespace

// The tests put files in a Classroom's folder, open the real window on it, drive its widgets and
// handlers, then compare the file's bytes and the window's state. MessageBoxCloser collects the
// dialogs' texts, so an empty list means the pupil was not disturbed. Called directly, enregistrer
// lets a failure out to errorOf; run through a menu command, the same failure becomes a dialog. In
// form.state, enjeu is false while a series is still to be recorded and true once that is settled.
class TestResults : public QObject {
    Q_OBJECT

private slots:
    void registerAndTwoSeries_data();
    void registerAndTwoSeries();
    void lineEndsAsRead_data();
    void lineEndsAsRead();
    void nothingToRecord_data();
    void nothingToRecord();
    void levelsAsRead_data();
    void levelsAsRead();
    void loadErrorsKeepTheFile_data();
    void loadErrorsKeepTheFile();
    void folderInPlaceOfTheFile();
    void fullDisk();
    void heartbeatRecordsOnceThereIsRoom();
    void recordShowsTheHistoryFromTheTop();
    void twoWindowsKeepBothSeries_data();
    void twoWindowsKeepBothSeries();
    void leftCopiesCleanedUp_data();
    void leftCopiesCleanedUp();
};

void TestResults::registerAndTwoSeries_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("Léa") << QStringLiteral("Léa");
    // The text the window shows for nobody chosen is a name like any other.
    QTest::newRow("null") << QStringLiteral("null");
}

// Registration, then a passed level-1 series with 25 points, then 12 points at level 2.
void TestResults::registerAndTwoSeries() {
    QFETCH(QString, name);
    Classroom room;
    MessageBoxCloser boxes;
    const QString path = room.file(name);
    {
        TForm1& form = room.open();
        form.Edit2->setText(name);
        form.Button5Click();
        // The file is compared before the name is chosen, so it is the registration alone that
        // must have written it.
        QCOMPARE(fileBytes(path), kNewPlayer);

        form.ComboBox1->setEditText(name);
        // A new player's first line has no colon. The first record rewrites it as "Niveau atteint
        // :", which the list shows further down.
        QCOMPARE(historyItems(form), (QStringList{"Niveau atteint", "1", "Tes résultats :"}));
        QCOMPARE(form.state.niveau, 1);

        playSeries(form, 25);
        // The end of a series: promoted, and the line names the level just played.
        form.state.niveau = 2;
        form.enregistrer(form.state.joueur, QStringLiteral("Niveau 1 : 25 points."));
        QCOMPARE(fileBytes(path), recorded(2, {"Niveau 1 : 25 points."}));
        QCOMPARE(historyItems(form), (QStringList{"Niveau atteint :", "2",
                                                  "Tes résultats :", "Niveau 1 : 25 points."}));
        // True again after the record: the series is settled and a second call would write
        // nothing, as the "already recorded" row of nothingToRecord checks.
        QCOMPARE(form.state.enjeu, true);
        QCOMPARE(form.state.niveau, 2);
        QCOMPARE(form.windowTitle(), titleFor(name, 2));
        QVERIFY(form.BitBtn1->isEnabled());

        playSeries(form, 12);
        QCOMPARE(form.state.enjeu, false);
        form.enregistrer(form.state.joueur, QStringLiteral("Niveau 2 : 12 points."));
        QCOMPARE(fileBytes(path), recorded(2, {"Niveau 1 : 25 points.", "Niveau 2 : 12 points."}));
        // Three lines of heading and two results. The second record adds to the first instead of
        // replacing it.
        QCOMPARE(form.ListBox1->count(), 5);
        QCOMPARE(form.ListBox1->text(4), QStringLiteral("Niveau 2 : 12 points."));
    }
    // The next run finds the level and the history again.
    TForm1& form = room.open();
    // Before a name is chosen the window stands at level 1, so the 2 that follows must come from
    // the file.
    QCOMPARE(form.state.niveau, 1);
    form.ComboBox1->setEditText(name);
    QCOMPARE(form.state.niveau, 2);
    QCOMPARE(historyItems(form), (QStringList{"Niveau atteint :", "2", "Tes résultats :",
                                              "Niveau 1 : 25 points.", "Niveau 2 : 12 points."}));
    QCOMPARE(boxes.texts, QStringList());
}

void TestResults::lineEndsAsRead_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QByteArray>("rewritten");

    const QStringList shown = {"Niveau atteint :", "3", "Tes résultats :", "Niveau 3 : 5 points."};
    // What the file must hold after one more series of 7 points. The first five rows share it:
    // whatever line ends came in, LF goes out, with none after the last line.
    const QByteArray rewritten = recorded(3, {"Niveau 3 : 5 points.", "Niveau 3 : 7 points."});
    QTest::newRow("LF") << recorded(3, {"Niveau 3 : 5 points."}) << shown << rewritten;
    QTest::newRow("CR LF") << QByteArray("Niveau atteint :\r\n3\r\nTes r\xc3\xa9sultats :\r\n"
                                         "Niveau 3 : 5 points.")
                           << shown << rewritten;
    QTest::newRow("CR LF at the end too")
        << QByteArray("Niveau atteint :\r\n3\r\nTes r\xc3\xa9sultats :\r\nNiveau 3 : 5 points.\r\n")
        << shown << rewritten;
    QTest::newRow("CR") << QByteArray("Niveau atteint :\r3\rTes r\xc3\xa9sultats :\r"
                                      "Niveau 3 : 5 points.")
                        << shown << rewritten;
    QTest::newRow("mixed") << QByteArray("Niveau atteint :\n3\r\nTes r\xc3\xa9sultats :\r"
                                         "Niveau 3 : 5 points.\n")
                           << shown << rewritten;
    // The final LF does not count as an empty fourth line, neither in the list nor in the file,
    // where the new result follows the heading directly.
    QTest::newRow("new player, LF at the end")
        << QByteArray("Niveau atteint\n3\n" + kHeading + '\n')
        << QStringList{"Niveau atteint", "3", "Tes résultats :"}
        << recorded(3, {"Niveau 3 : 7 points."});
    // Empty lines between others are content, unlike a line end at the close of the file, and stay
    // where they were.
    QTest::newRow("empty lines kept")
        << QByteArray("Niveau atteint :\n3\n\n" + kHeading + "\n\nNiveau 3 : 5 points.")
        << QStringList{"Niveau atteint :", "3", "", "Tes résultats :", "", "Niveau 3 : 5 points."}
        << QByteArray("Niveau atteint :\n3\n\n" + kHeading +
                      "\n\nNiveau 3 : 5 points.\nNiveau 3 : 7 points.");
    // The first line is rewritten whatever it said, and the missing results heading is not
    // supplied: the new line goes straight after the level.
    QTest::newRow("two lines only") << QByteArray("x\n3") << QStringList{"x", "3"}
                                    << QByteArray("Niveau atteint :\n3\nNiveau 3 : 7 points.");
    // Bytes that are not UTF-8 go back to the file as they came.
    QTest::newRow("Latin-1 history")
        << QByteArray("Niveau atteint :\n3\nTes r\xe9sultats :\nNiveau 3 : 5 points.")
        << QStringList{"Niveau atteint :", "3", "Tes r\uFFFDsultats :", "Niveau 3 : 5 points."}
        << QByteArray("Niveau atteint :\n3\nTes r\xe9sultats :\nNiveau 3 : 5 points.\n"
                      "Niveau 3 : 7 points.");
}

void TestResults::lineEndsAsRead() {
    QFETCH(QByteArray, file);
    QFETCH(QStringList, shown);
    QFETCH(QByteArray, rewritten);
    Classroom room;
    room.addPupil("Marc", file);
    TForm1& form = room.open();
    MessageBoxCloser boxes;

    form.ComboBox1->setEditText(QStringLiteral("Marc"));
    QCOMPARE(historyItems(form), shown);
    // All rows hold level 3, so a line end taken for an extra line, or left stuck to the number,
    // would show here.
    QCOMPARE(form.state.niveau, 3);

    playSeries(form, 7);
    form.enregistrer(form.state.joueur, QStringLiteral("Niveau 3 : 7 points."));
    // For the Latin-1 row the list shows U+FFFD where the file has the byte E9. Saving from the
    // list's text would write the replacement character, so the record must start from the file's
    // bytes.
    QCOMPARE(room.bytesOf("Marc"), rewritten);
    QCOMPARE(boxes.texts, QStringList());
}

void TestResults::nothingToRecord_data() {
    QTest::addColumn<QString>("player");
    QTest::addColumn<int>("score");
    QTest::addColumn<bool>("enjeu");
    QTest::addColumn<QString>("joueur"); // "*": the player chosen; "-": nobody chosen yet
    QTest::addColumn<QString>("name");   // "*": joueur, as every caller passes it

    // Each row breaks one condition for recording and leaves the others in order, so a guard that
    // goes missing fails its own row.
    QTest::newRow("no point") << "Marc" << 0 << false << "*"
                              << "*";
    QTest::newRow("already recorded") << "Marc" << 9 << true << "*"
                                      << "*";
    QTest::newRow("nobody chosen") << "Marc" << 9 << false << "-"
                                   << "Marc";
    // Would lead into the subfolder, which the test creates so that a write there could succeed
    // and be noticed.
    QTest::newRow("a slash in the name") << "Marc" << 9 << false << "*"
                                         << "Dossier/Marc";
    QTest::newRow("dot dot") << "Marc" << 9 << false << "*"
                             << "..";
    QTest::newRow("dot") << "Marc" << 9 << false << "*"
                         << ".";
    QTest::newRow("empty name") << "Marc" << 9 << false << ""
                                << "*";
    // A C path ends at the first NUL, so this name could otherwise reach the file of "Marc", who
    // exists.
    QTest::newRow("a NUL in the name")
        << "Marc" << 9 << false << "*" << QString(QStringLiteral("Marc") + QChar(0));
}

// The file stays as it is, the history list is not reloaded, and the series counts as recorded.
void TestResults::nothingToRecord() {
    QFETCH(QString, player);
    QFETCH(int, score);
    QFETCH(bool, enjeu);
    QFETCH(QString, joueur);
    QFETCH(QString, name);
    Classroom room;
    QVERIFY(QDir().mkpath(room.file("Dossier")));
    room.addPupil(player, recorded(4, {"Niveau 4 : 2 points."}));
    TForm1& form = room.open();
    MessageBoxCloser boxes;
    form.ComboBox1->setEditText(player);
    QCOMPARE(form.ListBox1->count(), 4);
    // The series starts normally, and the row's state is set afterwards, because starting one
    // resets enjeu.
    playSeries(form, score);
    form.state.enjeu = enjeu;
    if (joueur == u"-")
        form.state.joueurChoisi = false;
    else if (joueur != u"*")
        form.state.joueur = joueur;
    // Changed behind the window's back: a reload would show it.
    const QByteArray elsewhere = recorded(6, {"Niveau 4 : 2 points.", "Niveau 5 : 1 points."});
    // Five lines and level 6 now on disk, against four lines and level 4 in the window: the count
    // and the level tell below whether the file was read again.
    writeBytes(room.file(player), elsewhere);
    // Taken after the test's own changes, so a file created under an unexpected name shows as a
    // difference.
    const QStringList entries =
        QDir(room.data()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    form.enregistrer(name == u"*" ? form.state.joueur : name,
                     QStringLiteral("Niveau 4 : 9 points."));

    QCOMPARE(room.bytesOf(player), elsewhere);
    QCOMPARE(QDir(room.data()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), entries);
    QVERIFY(QDir(room.file("Dossier")).isEmpty());
    QCOMPARE(form.ListBox1->count(), 4);
    QCOMPARE(form.state.niveau, 4);
    // True even though nothing was written: the window must not go on treating such a series as
    // one still to be saved.
    QCOMPARE(form.state.enjeu, true);
    QCOMPARE(boxes.texts, QStringList());
}

void TestResults::levelsAsRead_data() {
    QTest::addColumn<QByteArray>("line2");
    QTest::addColumn<int>("niveau");
    QTest::newRow("15, above the table") << QByteArray("15") << 15;
    QTest::newRow("leading blanks") << QByteArray(" 12") << 12;
    QTest::newRow("plus sign") << QByteArray("+3") << 3;
    // The level is read as a signed number and not limited to the levels that exist: -2 loads, and
    // the pupil can still play.
    QTest::newRow("minus sign") << QByteArray("-2") << -2;
    QTest::newRow("leading zeros") << QByteArray("007") << 7;
    QTest::newRow("largest") << QByteArray("2147483647") << 2147483647;
}

void TestResults::levelsAsRead() {
    QFETCH(QByteArray, line2);
    QFETCH(int, niveau);
    Classroom room;
    room.addPupil("Marc", "Niveau atteint :\n" + line2 + '\n' + kHeading);
    TForm1& form = room.open();
    MessageBoxCloser boxes;

    form.ComboBox1->setEditText(QStringLiteral("Marc"));

    QCOMPARE(form.state.niveau, niveau);
    QCOMPARE(form.windowTitle(), titleFor(QStringLiteral("Marc"), niveau));
    // The list keeps the text as it stands in the file, so "007" is shown while the level is 7;
    // the next record writes "7".
    QCOMPARE(form.ListBox1->text(1), QString::fromLatin1(line2));
    QVERIFY(form.BitBtn1->isEnabled());
    QCOMPARE(boxes.texts, QStringList());

    // Written back as a plain decimal.
    playSeries(form, 4);
    // Set again after the start of the series, so that the record is made with this row's level.
    form.state.niveau = niveau;
    form.enregistrer(form.state.joueur, QStringLiteral("Niveau 1 : 4 points."));
    QCOMPARE(room.bytesOf("Marc"), recorded(niveau, {"Niveau 1 : 4 points."}));
}

void TestResults::loadErrorsKeepTheFile_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty file") << QByteArray() << R"("" is an invalid integer)";
    QTest::newRow("one line") << QByteArray("Niveau atteint\n") << R"("" is an invalid integer)";
    QTest::newRow("one line without LF")
        << QByteArray("Niveau atteint :") << R"("" is an invalid integer)";
    QTest::newRow("letters") << QByteArray("Niveau atteint :\nabc\n" + kHeading + "\nx")
                             << R"("abc" is an invalid integer)";
    QTest::newRow("letters after the digits")
        << QByteArray("Niveau atteint :\n12x\n" + kHeading) << R"("12x" is an invalid integer)";
    QTest::newRow("empty line 2") << QByteArray("Niveau atteint :\n\n" + kHeading)
                                  << R"("" is an invalid integer)";
    // One more than the largest 32-bit integer, 2147483647, which levelsAsRead accepts.
    QTest::newRow("beyond 32 bits") << QByteArray("Niveau atteint :\n2147483648\n" + kHeading)
                                    << R"("2147483648" is an invalid integer)";
    // Blanks are accepted before the number, as levelsAsRead shows, but not after it.
    QTest::newRow("blank after the digits")
        << QByteArray("Niveau atteint :\n3 \n" + kHeading) << R"("3 " is an invalid integer)";
}

// A file that does not load is never written over, until it loads again.
void TestResults::loadErrorsKeepTheFile() {
    QFETCH(QByteArray, file);
    QFETCH(QString, message);
    Classroom room;
    // An accent and a piece of markup: the dialog must carry the name as typed, which is compared
    // further down.
    const QString name = QStringLiteral("Zoé <b>");
    room.addPupil("Anne", recorded(4, {"Niveau 4 : 2 points."}));
    room.addPupil(name, file);
    TForm1& form = room.open();
    MessageBoxCloser boxes;
    // Loads another pupil first, so that there is an earlier level and title to compare with after
    // the failure.
    form.ComboBox1->setEditText(QStringLiteral("Anne"));
    const QString title = form.windowTitle();

    form.ComboBox1->setEditText(name);

    QCOMPARE(boxes.texts, QStringList{message});
    // A failed load leaves a mixed state: the new player's name and an empty list, but Anne's
    // level 4 and her title. Neither level nor title tells whose file is loaded.
    QCOMPARE(form.state.joueur, name);
    QCOMPARE(form.ListBox1->count(), 0);
    QCOMPARE(form.state.niveau, 4);
    QCOMPARE(form.windowTitle(), title);
    // Nobody plays a series that could not be recorded.
    QVERIFY(!form.BitBtn1->isEnabled());
    // click() does nothing on a disabled button, so the entry page stays.
    form.BitBtn1->click();
    QVERIFY(form.Entree->isVisibleTo(&form));

    // Even if the handler ran all the same, recording would not empty the history.
    playSeries(form, 9);
    QCOMPARE(form.state.enjeu, false);
    const QString error = errorOf(
        [&] { form.enregistrer(form.state.joueur, QStringLiteral("Niveau 4 : 9 points.")); });
    QCOMPARE(error, unrecorded(name, QStringLiteral("son fichier n'a pas pu être lu, et "
                                                    "l'enregistrer l'effacerait.")));
    // The file is untouched and the series still counts as unrecorded, so closing the window must
    // ask about it, as the next step shows.
    QCOMPARE(room.bytesOf(name), file);
    QCOMPARE(form.state.enjeu, false);
    // Through the guard as a command runs it: a dialog, the question (the pupil stays), and
    // still nothing written.
    form.MenuItem4->trigger();
    // In order: the load error, the failed record, the question before closing.
    QCOMPARE(boxes.texts.size(), 3);
    QVERIFY(boxes.texts[1].contains(name));
    QCOMPARE(boxes.texts[2], kCloseUnrecorded);
    QCOMPARE(room.bytesOf(name), file);

    // Repaired and chosen again: it loads and records.
    writeBytes(room.file(name), recorded(5, {"Niveau 5 : 1 points."}));
    // Qt signals a combo box's edit text only when it changes, so setting the same name again
    // would not load it; going through Anne makes it a new choice.
    form.ComboBox1->setEditText(QStringLiteral("Anne"));
    form.ComboBox1->setEditText(name);
    QCOMPARE(form.state.niveau, 5);
    playSeries(form, 9);
    form.enregistrer(form.state.joueur, QStringLiteral("Niveau 5 : 9 points."));
    QCOMPARE(room.bytesOf(name), recorded(5, {"Niveau 5 : 1 points.", "Niveau 5 : 9 points."}));
    QCOMPARE(room.bytesOf("Anne"), recorded(4, {"Niveau 4 : 2 points."}));
    // Still three: neither the new load nor the record has opened a dialog.
    QCOMPARE(boxes.texts.size(), 3);
}

void TestResults::folderInPlaceOfTheFile() {
    Classroom room;
    room.addPupil("Anne", kNewPlayer);
    room.addPupil("Marc", recorded(2, {"Niveau 2 : 3 points."}));
    TForm1& form = room.open();
    MessageBoxCloser boxes;
    // The window opened while "Marc" was still a file, and the folder takes its place behind its
    // back.
    QVERIFY(QFile::remove(room.file("Marc")));
    QVERIFY(QDir().mkpath(room.file("Marc")));
    // A registration lists the folder again.
    form.Edit2->setText(QStringLiteral("Paul"));
    form.Button5Click();
    // The combo box offers players, so the folder leaves it, while ListBox2 still lists it once.
    QCOMPARE(form.ComboBox1->findText(QStringLiteral("Marc")), -1);
    QCOMPARE(form.ListBox2->findItems(QStringLiteral("Marc"), Qt::MatchExactly).size(), 1);

    form.ComboBox1->setEditText(QStringLiteral("Anne"));
    QVERIFY(form.BitBtn1->isEnabled());
    // A name can be typed without being on offer. It becomes the player, but nothing is loaded:
    // level and title stay Anne's, and no dialog opens.
    form.ComboBox1->setEditText(QStringLiteral("Marc"));
    QCOMPARE(form.state.joueur, QStringLiteral("Marc"));
    QCOMPARE(form.ListBox1->count(), 0);
    QCOMPARE(form.state.niveau, 1);
    QCOMPARE(form.windowTitle(), titleFor(QStringLiteral("Anne"), 1));
    QCOMPARE(boxes.texts, QStringList());

    // "JOUER" does not play a folder; a series still under way cannot be recorded there.
    form.BitBtn1Click();
    QVERIFY(form.Entree->isVisibleTo(&form));
    // Set by hand, since playSeries would fail here: the handler refuses to start a series for a
    // folder.
    form.state.score = 5;
    form.state.enjeu = false;
    QCOMPARE(errorOf([&] {
                 form.enregistrer(form.state.joueur, QStringLiteral("Niveau 1 : 5 points."));
             }),
             unrecorded(QStringLiteral("Marc"), kAccessDenied));
    QVERIFY(QFileInfo(room.file("Marc")).isDir());
    // The refused record must leave nothing inside the folder either, such as a half-made copy.
    QVERIFY(QDir(room.file("Marc")).isEmpty());
    QCOMPARE(form.state.enjeu, false);
}

// A full disk keeps the previous file whole: a small tmpfs as the data folder (root only).
void TestResults::fullDisk() {
    if (!isRoot())
        QSKIP("mounting a small tmpfs needs root");
    Classroom room;
    if (!room.mountSmallDisk())
        QSKIP(qPrintable("could not mount a tmpfs: " + room.disk->why()));
    const QString data = room.data();

    // A long history, then the rest of the disk filled.
    QList<QByteArray> history;
    // About 20 KB, several disk blocks, so a rewrite needs room that the filled disk does not
    // have.
    for (int i = 0; i < 900; ++i)
        history.append("Niveau 3 : " + QByteArray::number(i) + " points.");
    const QByteArray before = recorded(3, history);
    room.addPupil("Marc", before);
    SmallDisk::fill(data + "/remplissage");
    TForm1& form = room.open();
    MessageBoxCloser boxes;
    form.ComboBox1->setEditText(QStringLiteral("Marc"));
    // 900 results and the three lines of heading: the file loads whole even when the disk is full.
    QCOMPARE(form.ListBox1->count(), 903);
    playSeries(form, 6);

    QCOMPARE(errorOf([&] {
                 form.enregistrer(form.state.joueur, QStringLiteral("Niveau 3 : 6 points."));
             }),
             unrecorded(QStringLiteral("Marc"), kDiskFull));
    QCOMPARE(room.bytesOf("Marc"), before);
    QCOMPARE(form.state.enjeu, false);
    // Hidden files are listed too, so an unfinished copy left behind by the failed save would
    // appear here.
    QCOMPARE(QDir(data).entryList(QDir::Files | QDir::Hidden),
             (QStringList{"Marc", "remplissage"}));

    // Room made: the next command records.
    QVERIFY(QFile::remove(data + "/remplissage"));
    form.enregistrer(form.state.joueur, QStringLiteral("Niveau 3 : 6 points."));
    // One new line, not two: the same series failed once and was recorded once.
    QCOMPARE(room.bytesOf("Marc"), before + "\nNiveau 3 : 6 points.");
}

// A series that a full disk kept out of its file reaches it at a heartbeat once there is room;
// the pupil, told when it failed, is not told again while there is none.
void TestResults::heartbeatRecordsOnceThereIsRoom() {
    if (!isRoot())
        QSKIP("mounting a small tmpfs needs root");
    Classroom room;
    if (!room.mountSmallDisk())
        QSKIP(qPrintable("could not mount a tmpfs: " + room.disk->why()));
    room.addPupil("Marc");
    SmallDisk::fill(room.data() + "/remplissage");
    TForm1& form = room.open();
    MessageBoxCloser boxes;
    form.ComboBox1->setEditText(QStringLiteral("Marc"));
    playSeries(form, 6);
    // Run as a menu command, so the failure ends in a dialog; it is the one counted from here to
    // the end of the test.
    form.MenuItem6->trigger();
    QCOMPARE(boxes.texts.size(), 1);

    // The disk is still full at this heartbeat: the file stays as it was and the series goes on
    // waiting. The count of dialogs at the end shows that this second failure was silent.
    timeout(form.heartbeatTimer);
    QCOMPARE(room.bytesOf("Marc"), kNewPlayer);
    QCOMPARE(form.recorder.waitingSeries(), 1);

    QVERIFY(QFile::remove(room.data() + "/remplissage"));
    timeout(form.heartbeatTimer);
    QCOMPARE(room.bytesOf("Marc"), recorded(1, {"Niveau 1 : 6 points."}));
    QCOMPARE(form.recorder.waitingSeries(), 0);
    QCOMPARE(boxes.texts.size(), 1);
}

// After a record the list shows the file anew, as choosing the pupil does: from its first
// line, nothing selected, whatever the pupil had scrolled to or clicked.
void TestResults::recordShowsTheHistoryFromTheTop() {
    Classroom room;
    MessageBoxCloser boxes;
    QList<QByteArray> results;
    // The scores repeat every 20 lines, so the line recorded below already stands in the file ten
    // times. A line equal to others must still be added.
    for (int i = 0; i < 200; ++i)
        results.append("Niveau 3 : " + QByteArray::number(i % 20) + " points.");
    room.addPupil("Marc", recorded(3, results));
    // Shown, because the scroll bar has a range to move in only once the list is laid out.
    TForm1& form = room.openShown();
    form.ComboBox1->setEditText(QStringLiteral("Marc"));
    QCOMPARE(form.ListBox1->count(), 203);

    const QModelIndex clicked = form.ListBox1->model()->index(150, 0);
    form.ListBox1->setCurrentIndex(clicked);
    form.ListBox1->scrollTo(clicked);
    // Makes sure the list really has scrolled; otherwise the final position of 0 would prove
    // nothing.
    QVERIFY(form.ListBox1->verticalScrollBar()->value() > 0);

    playSeries(form, 4);
    form.enregistrer(form.state.joueur, QStringLiteral("Niveau 3 : 4 points."));
    QCOMPARE(form.ListBox1->count(), 204);
    QCOMPARE(form.ListBox1->text(203), QStringLiteral("Niveau 3 : 4 points."));
    QVERIFY(!form.ListBox1->currentIndex().isValid());
    QVERIFY(!form.ListBox1->selectionModel()->hasSelection());
    QCOMPARE(form.ListBox1->verticalScrollBar()->value(), 0);
    QCOMPARE(boxes.texts, QStringList());
}

void TestResults::twoWindowsKeepBothSeries_data() {
    QTest::addColumn<bool>("secondWaits");
    QTest::newRow("one after the other") << false;
    QTest::newRow("the second's line waiting") << true;
}

// Two windows on one folder, no presence files to keep them apart, both with Zoé: each saves
// over a file the other changed since it was loaded, and neither series is lost.
void TestResults::twoWindowsKeepBothSeries() {
    QFETCH(bool, secondWaits);
    Classroom room;
    MessageBoxCloser boxes;
    const QString zoe = QStringLiteral("Zoé");
    room.addPupil(zoe, recorded(2, {"Niveau 1 : 30 points."}));
    // A plain file where the presence folder would be, so neither window can leave word there of
    // the pupil it has open.
    writeBytes(room.folder.path() + "/Eleves/Presence", "pas un dossier");
    TForm1& first = room.open();
    // The test owns this second window. Declared after the room, it is destroyed before it, while
    // the folder still exists.
    const std::unique_ptr<TForm1> second = room.openAnother(QStringLiteral("SALLE-5"));
    first.ComboBox1->setEditText(zoe);
    second->ComboBox1->setEditText(zoe);
    playSeries(first, 30);
    playSeries(*second, 8);
    // The first window's pupil has been promoted, while the second still holds the level 2 that it
    // loaded.
    first.state.niveau = 3;

    const QString path = room.file(zoe);
    if (secondWaits) {
        // The file is set aside and a folder takes its name, so the second window's save fails and
        // its line stays waiting. Then the file comes back and the first window saves, all before
        // the second tries again.
        QVERIFY(QFile::rename(path, path + ".mis de côté"));
        QVERIFY(QDir().mkdir(path));
        QCOMPARE(errorOf([&] { second->enregistrer(zoe, "Niveau 2 : 8 points."); }),
                 unrecorded(zoe, kAccessDenied));
        QVERIFY(QDir().rmdir(path));
        QVERIFY(QFile::rename(path + ".mis de côté", path));
        first.enregistrer(zoe, "Niveau 2 : 30 points.");
        second->recordPending();
    } else {
        first.enregistrer(zoe, "Niveau 2 : 30 points.");
        second->enregistrer(zoe, "Niveau 2 : 8 points.");
    }

    // The same result for both rows. The lines follow the order in which they reached the file,
    // and the level is the first window's 3: the second must add to the file as it now is, not
    // write back the 2 it had in memory.
    const QByteArray both =
        recorded(3, {"Niveau 1 : 30 points.", "Niveau 2 : 30 points.", "Niveau 2 : 8 points."});
    QCOMPARE(room.bytesOf(zoe), both);
    // The second window also takes over what it found, the other's line and the higher level, in
    // its list and its state.
    QCOMPARE(second->ListBox1->lines(), splitLines(both));
    QCOMPARE(second->state.niveau, 3);
}

void TestResults::leftCopiesCleanedUp_data() {
    QTest::addColumn<QString>("folder"); // beside KAZOU, or KAZOU itself when empty
    QTest::newRow("the data folder, at a save") << "";
    QTest::newRow("the presence folder, at a choice") << "Presence";
}

// A save killed on the way leaves its private folder; the next write in that folder removes
// those older than a minute, and leaves a save under way elsewhere and any other folder alone.
void TestResults::leftCopiesCleanedUp() {
    QFETCH(QString, folder);
    Classroom room;
    MessageBoxCloser boxes;
    const QString zoe = QStringLiteral("Zoé");
    room.addPupil(zoe, registered(2));
    const QString place = folder.isEmpty() ? room.data() : room.folder.path() + "/Eleves/" + folder;
    const QDateTime now = QDateTime::currentDateTime();
    // Ages in seconds. The first alone has both the name of a private copy and an age over a
    // minute. The second is too recent, the third has another kind of name despite the common
    // prefix, and the fourth is an ordinary folder.
    const std::pair<QString, int> made[] = {{".constellation-a1B2c3", 300},
                                            {".constellation-Zz9Yy8", 10},
                                            {".constellation-verrou-0123456789abcdef", 300},
                                            {"Classe", 300}};
    for (const auto& [name, age] : made) {
        QVERIFY(QDir().mkpath(place + u'/' + name));
        // With a file inside, the folder can be removed only together with its content. The age is
        // set afterwards, because creating this file renews the folder's modification time.
        writeBytes(place + u'/' + name + "/copie", "Niveau atteint :\n2");
        setFolderModified(place + u'/' + name, now.addSecs(-age));
    }
    TForm1& form = room.open();
    form.ComboBox1->setEditText(zoe);
    // In the data folder the cleaning comes with a save, so a series is recorded; in the presence
    // folder, choosing the pupil is enough.
    if (folder.isEmpty()) {
        playSeries(form, 7);
        form.enregistrer(zoe, "Niveau 2 : 7 points.");
        QCOMPARE(room.bytesOf(zoe), recorded(2, {"Niveau 2 : 7 points."}));
    }

    QStringList left = entriesOf(place);
    // The pupil's own file is expected in the data folder and is not a leftover; where there is
    // none, this does nothing.
    left.removeAll(zoe);
    QCOMPARE(left, (QStringList{".constellation-Zz9Yy8", ".constellation-verrou-0123456789abcdef",
                                "Classe"}));
    QCOMPARE(boxes.texts, QStringList());
}

// The window's widgets need the QApplication that this macro's main() creates.
QTEST_MAIN(TestResults)
#include "tst_recording.moc"
