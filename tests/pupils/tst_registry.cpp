// SPDX-License-Identifier: GPL-3.0-or-later
// The player registry through the window: the data folder at start-up, registration,
// choosing a player by the list or by typing, and "JOUER" for a name without a file.

#include "historylist.h"
#include "presence.h"
#include "state.h"
#include "testsupport.h"
#include "tform1.h"
#include "unprivileged.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Doubles as the name of a real pupil in pupilNamedAsThePrompt, so a test that has to tell the two
// apart must look at more than this text.
const QString kPrompt = QStringLiteral("Qui joue ?");
const QString kOnlyOne = QStringLiteral(" Un élève ne peut jouer que sur un ordinateur à la fois.");

// What the chooser shows: its text, or the prompt while it holds none.
QString chooserShows(const TForm1& form) {
    // An empty currentText makes the placeholder the answer, so a pupil named like the prompt and
    // the bare prompt return the same text; currentText or state.joueur tells them apart.
    const QString text = form.ComboBox1->currentText();
    return text.isEmpty() ? form.ComboBox1->lineEdit()->placeholderText() : text;
}

QStringList chooserItems(const TForm1& form) {
    QStringList items;
    for (int i = 0; i < form.ComboBox1->count(); ++i)
        items.append(form.ComboBox1->itemText(i));
    return items;
}

// QTest::keyClicks takes ASCII only: a pupil's keyboard types "é" as well.
void type(QWidget* field, const QString& text) {
    // The key code comes from the upper-case letter and the text keeps the letter as typed: "é" is
    // sent as key U+00C9 with text "é". One click is sent per UTF-16 unit, which fits the accented
    // Latin letters used here.
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key(c.toUpper().unicode()), QString(c),
                            Qt::NoModifier);
}

// A UTF-8 name of exactly `bytes` bytes, in two-byte letters where it can.
QString nameOfBytes(int bytes) {
    // "é" takes two bytes in UTF-8, so 240 gives 120 letters and 241 gives those 120 plus one "a",
    // which is 121 letters. The tests use the pair to show that the limit counts bytes.
    return QString(bytes / 2, QChar(0xE9)) + QString(bytes % 2, u'a');
}

} // namespace

// Qt Test runs the private slots in the order declared and calls a slot with the suffix _data
// first, to fill the rows that QFETCH reads in the slot of the same name. Every test builds its
// own Classroom, so no registered pupil is carried over from one test or row to the next.
class TestRegistry : public QObject {
    Q_OBJECT

private slots:
    void firstStartCreatesTheDataFolder_data();
    void firstStartCreatesTheDataFolder();
    void listsFilesButNeverFolders();
    void listsInFrenchOrderAtTheNextRegistration();
    void refusesNames_data();
    void refusesNames();
    void refusesWhatWindowsCannotHold_data();
    void refusesWhatWindowsCannotHold();
    void registersNames_data();
    void registersNames();
    void choosingLoadsThePlayer_data();
    void choosingLoadsThePlayer();
    void typingCompletesWithTheListedCase();
    void namesDifferingByCase_data();
    void namesDifferingByCase();
    void playWithoutAFileOnlyChangesThePicture_data();
    void playWithoutAFileOnlyChangesThePicture();
    void untrustedNamesArePlainText_data();
    void untrustedNamesArePlainText();
    void pupilPlayingElsewhereIsRefused_data();
    void pupilPlayingElsewhereIsRefused();
    void stalePresenceIsTakenOver_data();
    void stalePresenceIsTakenOver();
    void presenceFolderRefusingWritesStillPlays_data();
    void presenceFolderRefusingWritesStillPlays();
    void pupilNamedAsThePrompt();
};

void TestRegistry::firstStartCreatesTheDataFolder_data() {
    QTest::addColumn<QString>("existing");
    QTest::newRow("nothing") << QString();
    // The path is relative, so the folder is made in the current directory of the process when the
    // test reaches mkpath.
    QTest::newRow("Eleves without KAZOU") << QStringLiteral("Eleves");
}

void TestRegistry::firstStartCreatesTheDataFolder() {
    QFETCH(QString, existing);
    // The data folder must be missing before the window opens, since the test is about the window
    // making it.
    Classroom room(Classroom::Data::LeftToTheWindow);
    if (!existing.isEmpty())
        QVERIFY(QDir().mkpath(existing));

    TForm1& form = room.open();

    QVERIFY(QFileInfo(room.data()).isDir());
    QCOMPARE(chooserShows(form), kPrompt);
    QCOMPARE(form.ComboBox1->count(), 0);
    QCOMPARE(form.ListBox1->count(), 0);
    QVERIFY(!form.BitBtn1->isEnabled());
    // Start-up leaves the constant in joueur; after a registration, registersNames expects the
    // empty text instead.
    QCOMPARE(form.state.joueur, ExerciseState::kNoPlayer);
}

void TestRegistry::listsFilesButNeverFolders() {
    Classroom room;
    room.addPupil("Marie", kNewPlayer);
    // Copied in by hand: any content, a hidden name, a link to a file.
    room.addPupil(".cachée", "n'importe quoi");
    // QFile::link takes the target first and the link's name second. "Lien" leads to a real file,
    // so it counts as a player.
    QVERIFY(QFile::link(room.file("Marie"), room.file("Lien")));
    QVERIFY(QDir().mkpath(room.file("Dossier")));
    // The target does not exist, which leaves a dangling link: an entry of the folder that is
    // neither a file nor a folder to whoever follows it.
    QVERIFY(QFile::link(room.file("absent"), room.file("Perdu")));

    TForm1& form = room.open();

    QCOMPARE(chooserItems(form), (QStringList{".cachée", "Lien", "Marie"}));
    // Folder names are kept in a list that stays hidden, apart from the players in the chooser.
    QVERIFY(form.ListBox2->isHidden());
    QVERIFY(form.ListBox2->findItems("Dossier", Qt::MatchExactly).size() == 1);
    QCOMPARE(chooserShows(form), kPrompt);

    // Typed in, the folder's name is still not a player.
    form.ComboBox1->setEditText(QStringLiteral("Dossier"));
    QCOMPARE(form.ListBox1->count(), 0);
    QVERIFY(!form.BitBtn1->isEnabled());
}

void TestRegistry::listsInFrenchOrderAtTheNextRegistration() {
    Classroom room;
    for (const char* name : {"bob", "Alice", "Éloi", "alain"})
        room.addPupil(name, kNewPlayer);
    // Plain code order would give Alice, alain, bob, Éloi, with capitals first; the expected order
    // puts "alain" before "Alice" because the letters count before their case.
    TForm1& form = room.open();
    // French order: an accented capital among the plain letters, not after "z".
    QCOMPARE(chooserItems(form), (QStringList{"alain", "Alice", "bob", "Éloi"}));

    // A file copied in while the program runs shows at the next registration.
    for (const char* name : {"Zoé", "BRUNO", "émile", "eva"})
        writeBytes(room.file(name), kNewPlayer);
    form.Edit2->setText(QStringLiteral("carla"));
    // The button's slot is called directly, so the window need not be shown. Registering reads the
    // folder again, which is what brings in the four names written just before.
    form.Button5Click();

    // Four names from the start, four copied in and one registered make nine. "BRUNO" falls
    // between "bob" and "carla", and "émile" between "Éloi" and "eva", so neither case nor accent
    // moves a name away from its letter.
    QCOMPARE(chooserItems(form), (QStringList{"alain", "Alice", "bob", "BRUNO", "carla", "Éloi",
                                              "émile", "eva", "Zoé"}));
}

// These names are turned down without a word; those that get an explanation are in
// refusesWhatWindowsCannotHold_data.
void TestRegistry::refusesNames_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << QString();
    QTest::newRow("one blank") << QStringLiteral(" ");
    QTest::newRow("the invitation") << QStringLiteral("Inscrire nouveau joueur ici.");
    QTest::newRow("a slash") << QStringLiteral("a/b");
    QTest::newRow("a slash into a folder") << QStringLiteral("Dossier/x");
    QTest::newRow("dot") << QStringLiteral(".");
    QTest::newRow("dot dot") << QStringLiteral("..");
    QTest::newRow("registered") << QStringLiteral("Marie");
    QTest::newRow("a folder's name") << QStringLiteral("Dossier");
    // A check that follows links finds nothing under this name, yet the entry is there, and
    // writing through it would create "absent" instead.
    QTest::newRow("a dangling link's name") << QStringLiteral("Perdu");
    // One byte past the longest name that registersNames accepts.
    QTest::newRow("241 bytes") << QString(241, u'a');
    // Only 121 letters, so a limit counted in letters would let it through.
    QTest::newRow("241 bytes in 121 letters") << nameOfBytes(241);
    // A C string ends at its first NUL, so such a name could reach the system as "ab". The
    // character is added on its own to keep it inside the QString.
    QTest::newRow("a NUL") << (QStringLiteral("ab") + QChar(0) + QStringLiteral("c"));
}

// A refused name changes nothing, silently: no file, no message, the typed text stays.
void TestRegistry::refusesNames() {
    QFETCH(QString, name);
    Classroom room;
    room.addPupil("Marie", kNewPlayer);
    QVERIFY(QDir().mkpath(room.file("Dossier")));
    QVERIFY(QFile::link(room.file("absent"), room.file("Perdu")));
    TForm1& form = room.open();
    MessageBoxCloser boxes;
    // A player is loaded first so that a refusal which reset the chooser, emptied the history or
    // disabled "JOUER" would be noticed.
    form.ComboBox1->setEditText(QStringLiteral("Marie"));
    QVERIFY(form.BitBtn1->isEnabled());
    const QStringList before = entriesOf(room.data());
    // The folder above is watched too, because a name such as ".." or one with a slash could leave
    // its trace outside the data folder.
    const QStringList beforeAbove = entriesOf(room.folder.path() + "/Eleves");

    form.Edit2->setText(name);
    form.Button5Click();

    QCOMPARE(entriesOf(room.data()), before);
    // "Dossier/x" would land here, where the listing of the data folder alone does not show it.
    QCOMPARE(entriesOf(room.file("Dossier")), QStringList());
    QCOMPARE(entriesOf(room.folder.path() + "/Eleves"), beforeAbove);
    QCOMPARE(room.bytesOf("Marie"), kNewPlayer);
    QCOMPARE(form.Edit2->text(), name);
    QCOMPARE(form.ComboBox1->currentText(), QStringLiteral("Marie"));
    // The three lines are those of a new player: the heading, the level 1 and the heading of the
    // results.
    QCOMPARE(form.ListBox1->count(), 3);
    QVERIFY(form.BitBtn1->isEnabled());
    QCOMPARE(boxes.texts, QStringList());
}

void TestRegistry::refusesWhatWindowsCannotHold_data() {
    QTest::addColumn<QString>("name");
    // Holds just the reason; the test sets it into the full sentence in place of %1.
    QTest::addColumn<QString>("why");
    QTest::newRow("a colon") << QStringLiteral("Léa : CP")
                             << QStringLiteral("« : » n'est pas permis dans un nom de fichier de "
                                               "Windows");
    // A blank at the end is refused with a message, while registersNames accepts blanks in front
    // and inside.
    QTest::newRow("a trailing blank")
        << QStringLiteral("Paul ")
        << QStringLiteral(
               "un nom de fichier de Windows ne finit ni par un point ni par une espace");
    // Written in mixed case on purpose: the device is recognised whatever its case, and the
    // message quotes the name as typed.
    QTest::newRow("a device") << QStringLiteral("Com3")
                              << QStringLiteral("« Com3 » est le nom d'un périphérique sous "
                                                "Windows");
}

// Told, on every system, since the class's folder may be shared with Windows computers; nothing
// is written and the typed name stays to be mended.
void TestRegistry::refusesWhatWindowsCannotHold() {
    QFETCH(QString, name);
    QFETCH(QString, why);
    Classroom room;
    room.addPupil("Marie", kNewPlayer);
    TForm1& form = room.open();
    MessageBoxCloser boxes;
    const QStringList before = entriesOf(room.data());

    form.Edit2->setText(name);
    form.Button5Click();

    QCOMPARE(entriesOf(room.data()), before);
    QCOMPARE(form.Edit2->text(), name);
    // Comparing the whole list also checks that the message came exactly once.
    QCOMPARE(boxes.texts, QStringList{QStringLiteral("Ce nom ne peut pas être inscrit : %1. "
                                                     "Choisis un autre nom.")
                                          .arg(why)});
}

void TestRegistry::registersNames_data() {
    QTest::addColumn<QString>("name");
    // The blanks are part of the name and must reach the file name untrimmed.
    QTest::newRow("blanks before") << QStringLiteral("  Paul");
    QTest::newRow("blanks inside") << QStringLiteral("Paul  Eva");
    // "marie" and "Marie" must be two files, so this row needs a file system that tells case
    // apart.
    QTest::newRow("another case of a registered name") << QStringLiteral("marie");
    QTest::newRow("non-ASCII") << QStringLiteral("Zoé");
    // The longest accepted length: 240 bytes pass here and 241 are refused in refusesNames.
    QTest::newRow("240 bytes") << QString(240, u'a');
    QTest::newRow("240 bytes in 120 letters") << nameOfBytes(240);
    QTest::newRow("null") << QStringLiteral("null");
    // A leading dot makes the file hidden on Unix, so the listing has to include hidden files for
    // the new name to appear.
    QTest::newRow("a leading dot") << QStringLiteral(".Léo");
}

void TestRegistry::registersNames() {
    QFETCH(QString, name);
    Classroom room;
    room.addPupil("Marie", kNewPlayer);
    TForm1& form = room.open();
    MessageBoxCloser boxes;
    // "Marie" is chosen first, so that the return to the prompt after the registration is a real
    // change.
    form.ComboBox1->setEditText(QStringLiteral("Marie"));
    QVERIFY(form.BitBtn1->isEnabled());

    form.Edit2->setText(name);
    form.Button5Click();

    QCOMPARE(room.bytesOf(name), kNewPlayer);
    QCOMPARE(room.bytesOf("Marie"), kNewPlayer);
    // The old file and the new one and nothing else, such as a temporary file left behind.
    QCOMPARE(entriesOf(room.data()).size(), 2);
    // The match respects case, otherwise "Marie" would satisfy the row that registers "marie".
    QCOMPARE(form.ComboBox1->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0, true);
    QCOMPARE(form.ComboBox1->count(), 2);
    QCOMPARE(chooserShows(form), kPrompt);
    // Putting the prompt back is a change of the chooser like any other.
    QCOMPARE(form.state.joueur, QString());
    QCOMPARE(form.ListBox1->count(), 0);
    QVERIFY(!form.BitBtn1->isEnabled());
    // The text stays after a success as well, which is why the second click further down submits
    // the same name again.
    QCOMPARE(form.Edit2->text(), name);
    QCOMPARE(boxes.texts, QStringList());

    // Registered twice: the second is refused and the file stays as it is.
    writeBytes(room.file(name), recorded(4, {"x"}));
    form.Button5Click();
    QCOMPARE(room.bytesOf(name), recorded(4, {"x"}));
}

void TestRegistry::choosingLoadsThePlayer_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("fromTheList");
    // Three names, two ways each, make six rows. "  Léo" checks that blanks in front survive both
    // ways of choosing.
    for (const QString& name :
         {QStringLiteral("Marie"), QStringLiteral("Zoé"), QStringLiteral("  Léo")}) {
        QTest::addRow("%s typed", qPrintable(name)) << name << false;
        QTest::addRow("%s from the list", qPrintable(name)) << name << true;
    }
}

void TestRegistry::choosingLoadsThePlayer() {
    QFETCH(QString, name);
    QFETCH(bool, fromTheList);
    Classroom room;
    // All four start at level 6, so the level 1 expected at the end can come only from the file
    // written by the registration.
    for (const char* other : {"Marie", "Zoé", "  Léo", "Anne"})
        room.addPupil(other, recorded(6, {"x"}));
    TForm1& form = room.open();
    // Registered through the window, as a pupil would.
    QVERIFY(QFile::remove(room.file(name)));
    form.Edit2->setText(name);
    form.Button5Click();
    // Another player loaded first, so that every field below has to change.
    form.ComboBox1->setEditText(QStringLiteral("Anne"));
    QCOMPARE(form.state.niveau, 6);
    // Loading Anne enabled the button. It is switched off by hand so that finding it enabled at
    // the end proves that the second choice did it.
    form.BitBtn1->setEnabled(false);

    if (fromTheList)
        form.ComboBox1->setCurrentIndex(form.ComboBox1->findText(name));
    else
        form.ComboBox1->setEditText(name);

    QCOMPARE(form.state.joueur, name);
    // The second line is the level reached, now 1 where Anne's history showed 6.
    QCOMPARE(historyItems(form), (QStringList{"Niveau atteint", "1", "Tes résultats :"}));
    QCOMPARE(form.state.niveau, 1);
    QCOMPARE(form.windowTitle(), titleFor(name, 1));
    QVERIFY(form.BitBtn1->isEnabled());
}

void TestRegistry::typingCompletesWithTheListedCase() {
    Classroom room;
    // "Marie" and "Mathis" share their first two letters, so the listed order decides between
    // them; "zOÉ" has a spelling nobody would type, which shows whose case wins.
    for (const char* name : {"Léa", "Marie", "Mathis", "zOÉ"})
        room.addPupil(name, kNewPlayer);
    TForm1& form = room.open();
    MessageBoxCloser boxes;
    form.show();
    // Keyboard focus takes effect only in an active window, so the test waits before it sets the
    // focus and types.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QLineEdit* field = form.ComboBox1->lineEdit();
    field->setFocus();
    field->selectAll();

    // "m" already completes to "Marie" with "arie" selected; "a" replaces that selection, and
    // completing again leaves "rie" selected.
    QTest::keyClicks(field, QStringLiteral("ma"));
    QCOMPARE(field->text(), QStringLiteral("Marie"));
    QCOMPARE(field->selectedText(), QStringLiteral("rie"));
    QCOMPARE(form.state.joueur, QStringLiteral("Marie"));
    QCOMPARE(form.ListBox1->count(), 3);
    QVERIFY(form.BitBtn1->isEnabled());

    // Backspace erases the completed tail and must not bring it back.
    QTest::keyClick(field, Qt::Key_Backspace);
    // The capital stays although "ma" was typed, because the completion had replaced the typed
    // letters by the listed spelling.
    QCOMPARE(field->text(), QStringLiteral("Ma"));
    QVERIFY(!field->hasSelectedText());
    // The shortened text is itself taken as the player's name, and having no file it empties the
    // history.
    QCOMPARE(form.state.joueur, QStringLiteral("Ma"));
    QCOMPARE(form.ListBox1->count(), 0);
    // A typed name without a file leaves "JOUER" as it was.
    QVERIFY(form.BitBtn1->isEnabled());
    QTest::keyClick(field, Qt::Key_Backspace);
    QCOMPARE(field->text(), QStringLiteral("M"));

    // The next letter completes again, to the first listed name that fits.
    QTest::keyClicks(field, QStringLiteral("at"));
    QCOMPARE(field->text(), QStringLiteral("Mathis"));
    QCOMPARE(field->selectedText(), QStringLiteral("his"));
    QCOMPARE(form.state.joueur, QStringLiteral("Mathis"));

    // Case-insensitive beyond ASCII, written as listed.
    field->selectAll();
    type(field, QStringLiteral("Zoé"));
    QCOMPARE(field->text(), QStringLiteral("zOÉ"));
    QCOMPARE(form.state.joueur, QStringLiteral("zOÉ"));
    QCOMPARE(form.ListBox1->count(), 3);

    field->selectAll();
    // "z" completes to "zOÉ" with "OÉ" selected. Delete removes that part without a new
    // completion, so "x" follows directly on "z" and gives "zx", which fits no name.
    QTest::keyClicks(field, QStringLiteral("z"));
    QCOMPARE(field->text(), QStringLiteral("zOÉ"));
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, QStringLiteral("x"));
    QCOMPARE(field->text(), QStringLiteral("zx"));
    QCOMPARE(form.state.joueur, QStringLiteral("zx"));

    // No name fits: the typed text stays as typed.
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("q"));
    QCOMPARE(field->text(), QStringLiteral("q"));
    QCOMPARE(form.state.joueur, QStringLiteral("q"));
    QCOMPARE(form.ListBox1->count(), 0);

    // Typing in the middle of the text does not complete.
    field->setText(QStringLiteral("Mrie"));
    field->setCursorPosition(1);
    QTest::keyClicks(field, QStringLiteral("a"));
    QCOMPARE(field->text(), QStringLiteral("Marie"));
    QVERIFY(!field->hasSelectedText());
    QCOMPARE(boxes.texts, QStringList());
}

void TestRegistry::namesDifferingByCase_data() {
    QTest::addColumn<QString>("typed");
    // The two files hold different levels, so the level shows which of them was read even if the
    // displayed name is right.
    QTest::addColumn<int>("level");
    QTest::newRow("upper case") << QStringLiteral("Léa") << 4;
    QTest::newRow("lower case") << QStringLiteral("léa") << 1;
}

// Two pupils whose names differ by case only: the name typed, letter by letter and then Enter,
// is the one chosen, with its own level.
void TestRegistry::namesDifferingByCase() {
    QFETCH(QString, typed);
    QFETCH(int, level);
    Classroom room;
    // Both files must exist side by side, which again needs a file system that tells case apart.
    room.addPupil(QStringLiteral("Léa"), registered(4));
    room.addPupil(QStringLiteral("léa"), registered(1));
    TForm1& form = room.open();
    MessageBoxCloser boxes;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QLineEdit* field = form.ComboBox1->lineEdit();
    field->setFocus();
    field->selectAll();

    // Until the last letter both names fit, and a completion may show the other spelling on the
    // way; once the name is complete, the typed case must stand.
    type(field, typed);
    QCOMPARE(field->text(), typed);
    // On Enter an editable combo box looks for an item that matches its text. A match blind to
    // case could switch to the other pupil here, so the name and the level are checked after the
    // key.
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(form.ComboBox1->currentText(), typed);
    QCOMPARE(form.state.joueur, typed);
    QCOMPARE(form.state.niveau, level);
    QCOMPARE(boxes.texts, QStringList());
}

void TestRegistry::playWithoutAFileOnlyChangesThePicture_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("no file") << QStringLiteral("Personne");
    QTest::newRow("a folder") << QStringLiteral("Dossier");
    // ".." exists as a folder, so it would pass a check that asks only whether the path exists.
    QTest::newRow("dot dot, a folder above") << QStringLiteral("..");
    // The path leads to a real file, so this name has to be refused for its slash and not for a
    // missing file.
    QTest::newRow("a slash to an existing file") << QStringLiteral("Dossier/Marie");
    // Set as a whole text, the name is not completed to "Marie", and no file is spelt this way.
    QTest::newRow("another case") << QStringLiteral("marie");
}

void TestRegistry::playWithoutAFileOnlyChangesThePicture() {
    QFETCH(QString, typed);
    Classroom room;
    room.addPupil("Marie", recorded(3, {"x"}));
    QVERIFY(QDir().mkpath(room.file("Dossier")));
    writeBytes(room.file("Dossier/Marie"), kNewPlayer);
    TForm1& form = room.open();
    MessageBoxCloser boxes;
    // Loading "Marie" enables "JOUER" and sets level 3; the typed name then takes over joueur and
    // empties the history, while the level, the title and the button stay as her file left them.
    form.ComboBox1->setEditText(QStringLiteral("Marie"));
    QVERIFY(form.BitBtn1->isEnabled());
    const QString title = form.windowTitle();

    form.ComboBox1->setEditText(typed);
    QCOMPARE(form.state.joueur, typed);
    QCOMPARE(form.ListBox1->count(), 0);
    QCOMPARE(form.state.niveau, 3);
    QCOMPARE(form.windowTitle(), title);
    QVERIFY(form.BitBtn1->isEnabled());
    // The picture must differ before the click, or finding it afterwards would prove nothing.
    QVERIFY(pixels(form.Image1) != pixels(":/1d"));
    // A copy of the whole state, to compare with the values after the click.
    const ExerciseState before = form.state;

    form.BitBtn1Click();

    QCOMPARE(pixels(form.Image1), pixels(":/1d"));
    QCOMPARE(pixels(form.Image3), pixels(":/start-six"));
    QVERIFY(form.Entree->isVisibleTo(&form));
    // With a player who has a file, the same click makes this visible, as
    // untrustedNamesArePlainText checks; here no series is prepared.
    QVERIFY(form.commence->isHidden());
    QVERIFY(form.BitBtn1->isEnabled());
    QVERIFY(!form.Edit1->isEnabled());
    QVERIFY(!form.Timer2->isActive());
    QCOMPARE(form.windowTitle(), title);
    QCOMPARE(form.state.niveau, before.niveau);
    QCOMPARE(form.state.mini, before.mini);
    QCOMPARE(form.state.maxi, before.maxi);
    QCOMPARE(form.state.enjeu, before.enjeu);
    QCOMPARE(form.state.score, before.score);
    QCOMPARE(form.state.joueur, typed);
    // Neither typing the name nor pressing "JOUER" created a file for it.
    QCOMPARE(entriesOf(room.data()), (QStringList{"Dossier", "Marie"}));
    QCOMPARE(boxes.texts, QStringList());
}

void TestRegistry::untrustedNamesArePlainText_data() {
    QTest::addColumn<QString>("name");
    // Read as rich text, the tags would disappear and the entity would turn into a plain
    // ampersand.
    QTest::newRow("tags") << QStringLiteral("<b>Zoé &amp; <img src=x>");
    // This character reverses the direction in which the text after it is drawn; it must be kept
    // as part of the name.
    QTest::newRow("right-to-left override") << QStringLiteral("\u202Eabc");
    // The literal is split because a hex escape takes in every hex digit that follows: "\x01c"
    // would be the single character 0x1C.
    QTest::newRow("control characters") << QStringLiteral("a\tb\x01"
                                                          "c");
    // Qt treats "[*]" in a window title as the place of the modified mark and removes it unless it
    // is escaped.
    QTest::newRow("modified mark") << QStringLiteral("Léo[*]");
    // In many Qt labels an ampersand marks the shortcut letter and is not shown.
    QTest::newRow("ampersand") << QStringLiteral("&Paul");
}

// Shown exactly as the name is spelt, in the chooser, the history and the title bar.
void TestRegistry::untrustedNamesArePlainText() {
    QFETCH(QString, name);
    Classroom room;
    // The result line follows the three lines of a new player, so it is the fourth entry of the
    // history, at index 3.
    room.addPupil(name, kNewPlayer + name.toUtf8() + " : 3 points.");
    // The window has to be shown, because windowHandle gives no window before the native one
    // exists.
    TForm1& form = room.openShown();
    MessageBoxCloser boxes;
    QCOMPARE(chooserItems(form), QStringList{name});

    form.ComboBox1->setCurrentIndex(0);

    QCOMPARE(form.state.joueur, name);
    QCOMPARE(form.ListBox1->count(), 4);
    QCOMPARE(form.ListBox1->text(3), name + " : 3 points.");
    // What the title bar receives, after the window's own reading of the title.
    QCOMPARE(form.windowHandle()->title(), titleFor(name, 1));
    form.BitBtn1Click();
    QVERIFY(form.commence->isVisible());
    // Checked again because the click has started a series, and the name must come through that as
    // well.
    QCOMPARE(form.windowHandle()->title(), titleFor(name, 1));
    QCOMPARE(boxes.texts, QStringList());
}

void TestRegistry::pupilPlayingElsewhereIsRefused_data() {
    QTest::addColumn<QString>("firstComputer");
    QTest::addColumn<QString>("secondComputer");
    // False means that the computer names tell the two windows apart; true means the same name,
    // with the process id as the difference.
    QTest::addColumn<bool>("secondCopy");
    QTest::newRow("another computer") << "SALLE-3"
                                      << "SALLE-5" << false;
    QTest::newRow("a second copy on this computer") << "SALLE-3"
                                                    << "SALLE-3" << true;
}

// Zoé plays in the first window: the second is told where, loads nothing and cannot start;
// once the first lets go, the second takes her.
void TestRegistry::pupilPlayingElsewhereIsRefused() {
    QFETCH(QString, firstComputer);
    QFETCH(QString, secondComputer);
    QFETCH(bool, secondCopy);
    Classroom room;
    const QString zoe = QStringLiteral("Zoé");
    room.addPupil(zoe, recorded(4, {"Niveau 4 : 12 points."}));
    room.addPupil("Marie");
    TForm1& first = room.open();
    // The name and the clock are set before the pupil is chosen, since choosing writes them into
    // the presence file.
    first.presence.computer = firstComputer;
    // The time of day is fixed because the message quotes it: 9:42:30 is shown as "9 h 42",
    // without the seconds.
    first.presence.now = [] { return QDateTime(QDate::currentDate(), QTime(9, 42, 30)); };
    first.ComboBox1->setEditText(zoe);
    // Kept whole, to show later that the refused window did not change a byte of it.
    const QByteArray held = fileBytes(room.presenceOf(zoe));
    QVERIFY(held.startsWith(firstComputer.toUtf8() + ';' + QByteArray::number(first.presence.pid) +
                            ';'));
    QVERIFY(held.endsWith('\n'));

    const std::unique_ptr<TForm1> second = room.openAnother(secondComputer);
    // Both windows run in the one test process, so the second needs a process id of its own to
    // pass for another copy.
    if (secondCopy)
        second->presence.pid = first.presence.pid + 1;
    MessageBoxCloser boxes;
    // The second window holds "Marie" before it tries Zoé, so the refusal has something to undo:
    // it ends with no player, and no presence file is left for "Marie".
    second->ComboBox1->setEditText(QStringLiteral("Marie"));
    second->ComboBox1->setCurrentIndex(second->ComboBox1->findText(zoe));

    QCOMPARE(boxes.texts, QStringList{zoe + " joue déjà sur l'ordinateur " + firstComputer +
                                      " (depuis 9 h 42)." + kOnlyOne});
    // The computer's name comes out of a file, so the message must not interpret it as markup.
    // value(0) gives a default entry when no box was seen, so the check fails without reading past
    // the end.
    QCOMPARE(boxes.seen.value(0).labelFormat, Qt::PlainText);
    QCOMPARE(second->state.joueur, ExerciseState::kNoPlayer);
    QCOMPARE(second->ListBox1->count(), 0);
    QCOMPARE(chooserShows(*second), kPrompt);
    QVERIFY(!second->BitBtn1->isEnabled());
    QCOMPARE(fileBytes(room.presenceOf(zoe)), held);
    QVERIFY(!QFileInfo::exists(room.presenceOf("Marie")));

    // Choosing another pupil is what lets go of Zoé; the first window need not be closed.
    first.ComboBox1->setEditText(QStringLiteral("Marie"));
    second->ComboBox1->setCurrentIndex(second->ComboBox1->findText(zoe));
    // Still one message, the earlier one: this time Zoé is taken silently.
    QCOMPARE(boxes.texts.size(), 1);
    QCOMPARE(second->state.niveau, 4);
    QVERIFY(second->BitBtn1->isEnabled());
    QVERIFY(fileBytes(room.presenceOf(zoe)).startsWith(secondComputer.toUtf8() + ';'));
}

void TestRegistry::stalePresenceIsTakenOver_data() {
    QTest::addColumn<QByteArray>("content");
    // The age is in seconds before the window's clock; a negative age puts the file's time in the
    // future.
    QTest::addColumn<int>("age");
    QTest::addColumn<QString>("refusal"); // empty: the pupil is taken
    // The message names the computer and the hour when the line can be read; otherwise the other
    // text is expected, which gives neither.
    const QString named = "Zoé joue déjà sur l'ordinateur SALLE-3 (depuis 9 h 42)." + kOnlyOne;
    const QString unnamed = "Zoé joue déjà sur un autre ordinateur." + kOnlyOne;
    const QByteArray line = presenceBy("SALLE-3", "2026-12-16T09:42:07");
    // The rows stand on both sides of 120 seconds: at 119 the file still blocks, at 121 it no
    // longer does.
    QTest::newRow("fresh") << line << 119 << named;
    QTest::newRow("stale") << line << 121 << QString();
    // Computers' clocks may disagree, so a time up to about two minutes ahead still counts as
    // fresh; an hour ahead does not, or such a file would block the pupil until that hour had
    // passed.
    QTest::newRow("from a clock ahead") << line << -119 << named;
    QTest::newRow("dated an hour ahead") << line << -3600 << QString();
    QTest::newRow("dated a day ahead") << line << -24 * 3600 << QString();
    const std::pair<const char*, QByteArray> unreadable[] = {
        {"empty", ""},
        {"garbage", "\x01\xff\xfe<b>x</b>;;;"},
        {"only a name", "SALLE-3\n"},
        {"no pid", presenceBy("SALLE-3", "2026-12-16T09:42:07").replace(";4242", "")},
        {"bad time", presenceBy("SALLE-3", "9 h 42")},
        {"not UTF-8", presenceBy("SALLE-\xe9", "2026-12-16T09:42:07")},
        {"two lines", line + line},
        {"no line end", line.chopped(1)},
        {"large", QByteArray(3 << 20, 'x')}};
    // Nine contents with two ages each give eighteen rows. An unreadable file blocks while fresh,
    // but without a name, and age alone releases it.
    for (const auto& [name, bytes] : unreadable) {
        QTest::addRow("%s, fresh", name) << bytes << 10 << unnamed;
        QTest::addRow("%s, stale", name) << bytes << 200 << QString();
    }
    // Written in this boot of this computer: by a process gone, the file no longer counts.
    const pid_t gone = ::fork();
    // The child leaves through _exit, which skips the cleanup and the buffers inherited from the
    // test. The parent then waits for it, because a child not waited for stays a zombie and its
    // process id still exists.
    if (gone == 0)
        ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    // Cuts the newline, puts the given process id in place of 4242, then adds the boot id as one
    // more field and the newline again.
    const auto fromHere = [&](qint64 pid, const QString& boot) {
        return line.chopped(1).replace(";4242;", ";" + QByteArray::number(pid) + ";") + ';' +
               boot.toLatin1() + '\n';
    };
    // Only ten seconds old and still not blocking. The computer's name remains SALLE-3, so it is
    // the boot id that marks the line as written here.
    QTest::newRow("this computer, its process gone")
        << fromHere(gone, thisBoot()) << 10 << QString();
    // The parent of the test is a process sure to be running and is not the test itself.
    QTest::newRow("this computer, its process running")
        << fromHere(::getppid(), thisBoot()) << 10 << named;
    // Under another boot id, a process missing here says nothing about the one that wrote the
    // file, so its age decides and it blocks.
    QTest::newRow("another boot, a process gone here")
        << fromHere(gone, QStringLiteral("00000000-0000-0000-0000-000000000000")) << 10 << named;
}

// Another computer's presence file, as old as its last heartbeat: it blocks while fresh, shown
// as a computer only when it can be read; past two minutes the pupil is taken without a word.
void TestRegistry::stalePresenceIsTakenOver() {
    QFETCH(QByteArray, content);
    QFETCH(int, age);
    QFETCH(QString, refusal);
    Classroom room;
    const QString zoe = QStringLiteral("Zoé");
    room.addPupil(zoe);
    // No window has chosen a pupil yet, so the test makes the presence folder itself.
    QVERIFY(QDir().mkpath(QFileInfo(room.presenceOf(zoe)).path()));
    writeBytes(room.presenceOf(zoe), content);
    const QDateTime now = QDateTime::currentDateTime();
    // Comes after the write, which would otherwise set the file's time to the present.
    setModified(room.presenceOf(zoe), now.addSecs(-age));
    TForm1& form = room.open();
    // The window's clock stands still at the moment used for the file's time, so an age of 119
    // cannot drift past the limit on a slow machine.
    form.presence.now = [now] { return now; };
    MessageBoxCloser boxes;

    form.ComboBox1->setEditText(zoe);

    QCOMPARE(boxes.texts, refusal.isEmpty() ? QStringList() : QStringList{refusal});
    QCOMPARE(form.BitBtn1->isEnabled(), refusal.isEmpty());
    // A pupil who is taken gets a file that begins with this computer's name, whatever was in it
    // before; a refusal leaves the content byte for byte.
    const QByteArray after = fileBytes(room.presenceOf(zoe));
    if (refusal.isEmpty())
        QVERIFY(after.startsWith(form.presence.computer.toUtf8() + ';'));
    else
        QCOMPARE(after, content);
}

void TestRegistry::presenceFolderRefusingWritesStillPlays_data() {
    QTest::addColumn<bool>("readOnly"); // otherwise a file stands where the folder goes
    QTest::newRow("read-only folder") << true;
    QTest::newRow("a file in its place") << false;
}

// No presence can be written: the pupil plays as without it, and the heartbeat tries again.
void TestRegistry::presenceFolderRefusingWritesStillPlays() {
    QFETCH(bool, readOnly);
    // Permission bits do not hold back the superuser, so the read-only row means something only
    // for an ordinary user; when runsHere returns false, the row ends here.
    if (readOnly && !Unprivileged::runsHere("presenceFolderRefusingWritesStillPlays"))
        return;
    Classroom room;
    const QString zoe = QStringLiteral("Zoé");
    room.addPupil(zoe, registered(3));
    const QString folder = QFileInfo(room.presenceOf(zoe)).path();
    // chmod wants the path as bytes in the file system's encoding. The array is kept in a variable
    // because both calls use its pointer.
    const QByteArray folderName = QFile::encodeName(folder);
    if (readOnly) {
        QVERIFY(QDir().mkpath(folder));
        // 0555 lets the folder be read and entered but no file be created in it.
        QCOMPARE(::chmod(folderName.constData(), 0555), 0);
    } else {
        // A plain file under the folder's name makes it impossible to create the folder.
        writeBytes(folder, "pas un dossier");
    }
    TForm1& form = room.open();
    MessageBoxCloser boxes;

    room.startSeries(zoe);
    QCOMPARE(form.state.niveau, 3);
    QCOMPARE(boxes.texts, QStringList());
    // Confirms that the obstacle worked; otherwise the file found after the heartbeat could date
    // from the choice of the pupil.
    QVERIFY(!QFileInfo(room.presenceOf(zoe)).isFile());

    // Removes the obstacle while the pupil is still playing. In the second case the folder does
    // not exist at this point, so the heartbeat has to create it as well.
    if (readOnly)
        QCOMPARE(::chmod(folderName.constData(), 0755), 0);
    else
        QVERIFY(QFile::remove(folder));
    // Fires the heartbeat at once, without waiting for its interval.
    timeout(form.heartbeatTimer);
    // The heartbeat's file work runs on a thread of its own.
    QVERIFY(form.presence.waitForRenewal(5000));
    QVERIFY(fileBytes(room.presenceOf(zoe)).startsWith(form.presence.computer.toUtf8() + ';'));
}

// The chooser's prompt is no pupil: one named "Qui joue ?" (copied in, since "?" is refused at
// registration) is not chosen at start-up, and is chosen like any other. The prompt looks as
// the same text would.
void TestRegistry::pupilNamedAsThePrompt() {
    Classroom room;
    room.addPupil("Marie");
    // Level 4 shows at the end that this pupil's file was read.
    room.addPupil(kPrompt, registered(4));
    TForm1& form = room.openShown();
    MessageBoxCloser boxes;

    QVERIFY(chooserItems(form).contains(kPrompt));
    // The two checks belong together: the empty text proves that no pupil is chosen, which the
    // visible text alone could not, since it is the same for both.
    QCOMPARE(form.ComboBox1->currentText(), QString());
    QCOMPARE(chooserShows(form), kPrompt);
    QCOMPARE(form.ListBox1->count(), 0);
    QVERIFY(!form.BitBtn1->isEnabled());
    // A pupil chosen by mistake at start-up would have left a presence file, and would then be
    // refused on other computers.
    QVERIFY(!QFileInfo::exists(room.presenceOf(kPrompt)));
    // The focus moves away from the chooser, so that a cursor or a focus frame does not make the
    // two pictures differ.
    form.Edit2->setFocus();
    const QImage prompt = form.ComboBox1->grab().toImage();
    {
        // With the signals blocked, the text can stand in the chooser for the picture without the
        // window choosing the pupil. It is emptied again before the blocker ends, so the window
        // sees neither change.
        const QSignalBlocker blocker(form.ComboBox1);
        form.ComboBox1->setEditText(kPrompt);
        QCOMPARE(form.ComboBox1->grab().toImage(), prompt);
        form.ComboBox1->setEditText(QString());
    }

    // Chosen by index, the same text now means the pupil: the level is loaded and the presence
    // file written.
    form.ComboBox1->setCurrentIndex(form.ComboBox1->findText(kPrompt));
    QCOMPARE(form.state.joueur, kPrompt);
    QCOMPARE(form.state.niveau, 4);
    QVERIFY(form.BitBtn1->isEnabled());
    QVERIFY(QFileInfo(room.presenceOf(kPrompt)).isFile());
    QCOMPARE(boxes.texts, QStringList());
}

// Provides main with a QApplication, which the widgets need. The moc file is included after it
// because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(TestRegistry)
#include "tst_registry.moc"
