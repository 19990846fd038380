// SPDX-License-Identifier: GPL-3.0-or-later
// A pupil's level set by the teacher: line 2 of the results file, every other byte kept, and
// the notes of the changes appended beside the results files.

#include "datafiles.h"
#include "errors.h"
#include "levelchange.h"
#include "levelnotes.h"
#include "windowsskip.h"

#include <QtTest>

namespace {
LevelNote noteAt(int day, const QString& pupil, int from, int to) {
    return {JournalStamp::fromDateTime(QDate(2027, 1, day), 9, 42, 5), pupil, from, to};
}
} // namespace

class TestLevelChange : public QObject {
    Q_OBJECT

private slots:
    void onlyLineTwoChanges_data();
    void onlyLineTwoChanges();
    void fileSetWhole();
    void unreadableFileUntouched_data();
    void unreadableFileUntouched();
    void unreadableLevelLineReplaced();
    void sameLevelLeftAsItIs_data();
    void sameLevelLeftAsItIs();
    void noteLineReadsBack_data();
    void noteLineReadsBack();
    void notesThatDoNotRead_data();
    void notesThatDoNotRead();
    void notesAppended();
    void cutNoteIsNoNote();
    void notesRefuseALink();
};

// The level set is 3 in each row, as the test passes it, so a row gives only the bytes before and
// after.
void TestLevelChange::onlyLineTwoChanges_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("registered") << registered(1)
                                << QByteArray("Niveau atteint\n3\n") + kHeading + '\n';
    QTest::newRow("recorded") << recorded(12, {"Niveau 11 : 25 points.", "Niveau 12 : 3 points."})
                              << recorded(3, {"Niveau 11 : 25 points.", "Niveau 12 : 3 points."});
    // The level goes from two digits to one, so the bytes after it move up by one while the CR LF
    // stays.
    QTest::newRow("CR LF kept")
        << QByteArray("Niveau atteint :\r\n10\r\nTes\r\nNiveau 9 : 4 points.")
        << QByteArray("Niveau atteint :\r\n3\r\nTes\r\nNiveau 9 : 4 points.");
    QTest::newRow("CR alone kept") << QByteArray("a\r7\rb\r") << QByteArray("a\r3\rb\r");
    // The blank before the 7 goes with the old number, and no line end is added where there was
    // none.
    QTest::newRow("line two last, no end")
        << QByteArray("Niveau atteint\n 7") << QByteArray("Niveau atteint\n3");
    QTest::newRow("blanks and sign replaced") << QByteArray("x\n  +13\nz") << QByteArray("x\n3\nz");
    // These bytes are not valid UTF-8, so decoding the file to text and encoding it again would
    // alter them. The change has to be made on the bytes.
    QTest::newRow("not UTF-8 elsewhere")
        << QByteArray("\xff\xfe\n2\n\xc3(\n") << QByteArray("\xff\xfe\n3\n\xc3(\n");
    QTest::newRow("empty line one") << QByteArray("\n5\nrest") << QByteArray("\n3\nrest");
}

void TestLevelChange::onlyLineTwoChanges() {
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QCOMPARE(withLevelLine(before, 3), after);
}

void TestLevelChange::fileSetWhole() {
    SKIP_ON_WINDOWS("POSIX permissions");
    WorkingFolder folder;
    folder.makeDataFolder();
    const QString path = folder.dataFile(QStringLiteral("Zoé"));
    const QByteArray before = recorded(7, {"Niveau 6 : 23 points.", "Niveau 7 : 8 points."});
    writeBytes(path, before);
    // A mode that a newly made file would not usually have, so that losing it in the replacement
    // shows.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    // The return value is the level the file held before, here 7, not the one just set.
    QCOMPARE(setLevelInFile(path, 3), 7);
    QCOMPARE(fileBytes(path), withLevelLine(before, 3));
    // Replaced, not rewritten in place: the file keeps its permissions, and nothing is left.
    QCOMPARE(QFile::permissions(path), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser |
                                           QFile::WriteUser | QFile::ReadGroup);
    QCOMPARE(entriesOf(folder.dataFolder()), QStringList{QStringLiteral("Zoé")});
}

void TestLevelChange::unreadableFileUntouched_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QTest::newRow("one line") << QByteArray("Niveau atteint") << u"\"\" is an invalid integer"_qs;
    QTest::newRow("empty") << QByteArray() << u"\"\" is an invalid integer"_qs;
}

void TestLevelChange::unreadableFileUntouched() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    WorkingFolder folder;
    folder.makeDataFolder();
    const QString path = folder.dataFile(QStringLiteral("Zoé"));
    writeBytes(path, bytes);
    try {
        setLevelInFile(path, 3);
        // Reached only when nothing was thrown; without it the test would pass on a silent
        // success.
        QFAIL("no error");
    } catch (const AppError& error) {
        QCOMPARE(error.message(), message);
    }
    // A refused change leaves the old bytes and no second file in the folder.
    QCOMPARE(fileBytes(path), bytes);
    QCOMPARE(entriesOf(folder.dataFolder()), QStringList{QStringLiteral("Zoé")});
}

// The pupils' program cannot load a pupil whose line 2 is a word: the teacher's level mends it,
// every other byte kept.
void TestLevelChange::unreadableLevelLineReplaced() {
    WorkingFolder folder;
    folder.makeDataFolder();
    const QString path = folder.dataFile(QStringLiteral("Gabriel"));
    writeBytes(path, "Niveau atteint :\ntrois\r\nTes r\xc3\xa9sultats :\nNiveau 3 : 22 points.");
    QCOMPARE(setLevelInFile(path, 2), 0);
    QCOMPARE(fileBytes(path),
             QByteArray("Niveau atteint :\n2\r\nTes r\xc3\xa9sultats :\nNiveau 3 : 22 points."));
}

// Levels are compared as numbers, not as text: "04" is already level 4, so it is not tidied to
// "4".
void TestLevelChange::sameLevelLeftAsItIs_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("4") << QByteArray("Niveau atteint\n4\nrest\n");
    QTest::newRow("04, read as 4") << QByteArray("Niveau atteint\n04\nrest\n");
}

// Nothing to change: the file is not even replaced (its modification time stays).
void TestLevelChange::sameLevelLeftAsItIs() {
    QFETCH(QByteArray, bytes);
    WorkingFolder folder;
    folder.makeDataFolder();
    const QString path = folder.dataFile(QStringLiteral("Zoé"));
    writeBytes(path, bytes);
    // A date well in the past, because a file replaced during the test would get the present time
    // and the comparison would see it.
    const QDateTime past(QDate(2026, 12, 1), QTime(8, 0));
    setModified(path, past);
    QCOMPARE(setLevelInFile(path, 4), 4);
    QCOMPARE(fileBytes(path), bytes);
    QCOMPARE(QFileInfo(path).lastModified(), past);
}

// A name holding a semicolon, a quote or a line end is put between quotes, and a quote inside is
// doubled: Léa "2" becomes "Léa ""2""".
void TestLevelChange::noteLineReadsBack_data() {
    QTest::addColumn<QString>("pupil");
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("plain") << u"Zoé"_qs << QByteArray("2027-01-05 09:42:05;Zo\xc3\xa9;5;3\n");
    QTest::newRow("semicolon") << u"a;b"_qs << QByteArray("2027-01-05 09:42:05;\"a;b\";5;3\n");
    // The literal is cut after \xa9 because a hexadecimal escape takes all the hex digits that
    // follow, and the "a" of Léa is one.
    QTest::newRow("quote") << u"Léa \"2\""_qs
                           << QByteArray("2027-01-05 09:42:05;\"L\xc3\xa9"
                                         "a \"\"2\"\"\";5;3\n");
    QTest::newRow("line end") << u"x\ny"_qs << QByteArray("2027-01-05 09:42:05;\"x\ny\";5;3\n");
}

void TestLevelChange::noteLineReadsBack() {
    QFETCH(QString, pupil);
    QFETCH(QByteArray, line);
    const LevelNote note = noteAt(5, pupil, 5, 3);
    QCOMPARE(levelNoteLine(note), line);
    if (!pupil.contains(u'\n')) // a note is one line of the file
        QCOMPARE(parseLevelNotes(kLevelNotesHeader.toByteArray() + '\n' + line),
                 QList<LevelNote>{note});
}

// Each row gives the number of notes expected. Where a good line follows a damaged one the count
// is 1: the damaged line is passed over and reading goes on.
void TestLevelChange::notesThatDoNotRead_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("notes");
    const QByteArray head = kLevelNotesHeader.toByteArray() + '\n';
    const QByteArray good = "2027-01-05 09:42:05;Zo\xc3\xa9;5;3\n";
    QTest::newRow("one") << head + good << 1;
    QTest::newRow("CR LF") << head + QByteArray(good).replace("\n", "\r\n") << 1;
    // The header is not required: a first line that reads as a note is counted.
    QTest::newRow("no header") << good << 1;
    QTest::newRow("empty") << QByteArray() << 0;
    QTest::newRow("three fields") << head + "2027-01-05 09:42:05;Zo;5\n" << 0;
    QTest::newRow("five fields") << head + "2027-01-05 09:42:05;Zo;5;3;1\n" << 0;
    QTest::newRow("no day") << head + "2027-02-30 09:42:05;Zo;5;3\n" << 0;
    QTest::newRow("short date") << head + "2027-01-05 9:42:05;Zo;5;3\n" << 0;
    QTest::newRow("a word for a level") << head + "2027-01-05 09:42:05;Zo;cinq;3\n" << 0;
    // 99999999999 is larger than 2147483647, the greatest 32-bit int, and must be refused rather
    // than wrapped to some other level.
    QTest::newRow("a level past 32 bits") << head + "2027-01-05 09:42:05;Zo;5;99999999999\n" << 0;
    QTest::newRow("no name") << head + "2027-01-05 09:42:05;;5;3\n" << 0;
    // The open quote must not run on into the next line, or the good note would be lost with it.
    QTest::newRow("quote left open") << head + "2027-01-05 09:42:05;\"Zo;5;3\n" + good << 1;
    QTest::newRow("cut mark") << head + "2027-01-05 09:42:05;Zo;5;1#\n" + good << 1;
    // The length 4 is given because a QByteArray made from a plain C string would stop at the
    // first NUL and be empty.
    QTest::newRow("NUL bytes") << head + QByteArray("\0\0\0\n", 4) + good << 1;
}

void TestLevelChange::notesThatDoNotRead() {
    QFETCH(QByteArray, bytes);
    // The count is cast to int since QTEST compares it with the "notes" column, whose type has to
    // be the same.
    QTEST(static_cast<int>(parseLevelNotes(bytes).size()), "notes");
}

void TestLevelChange::notesAppended() {
    WorkingFolder folder;
    // The notes go in a sibling of the data folder: KAZOU is replaced by Suivi under the same
    // parent.
    const QString path = levelNotesPath(QStringLiteral("./Eleves/KAZOU/"));
    QCOMPARE(path, u"./Eleves/Suivi/niveaux.csv"_qs);
    const QList<LevelNote> notes{noteAt(5, u"Zoé"_qs, 5, 3), noteAt(6, u"Léo"_qs, 1, 12)};
    // The first append to a file that does not exist writes the header before the note; the second
    // adds its line alone.
    appendLevelNote(path, notes[0]);
    const QByteArray first = fileBytes(path);
    QCOMPARE(first, QByteArray("date;\xc3\xa9l\xc3\xa8ve;de;\xc3\xa0\n") + levelNoteLine(notes[0]));
    appendLevelNote(path, notes[1]);
    // Never rewritten: the first bytes stay as they were.
    QCOMPARE(fileBytes(path), first + levelNoteLine(notes[1]));
    QCOMPARE(readLevelNotes(path), notes);
    // A notes file that does not exist reads as no notes, not as an error.
    QCOMPARE(readLevelNotes(u"./Eleves/Suivi/none.csv"_qs), QList<LevelNote>{});
}

void TestLevelChange::cutNoteIsNoNote() {
    WorkingFolder folder;
    const QString path = levelNotesPath(QStringLiteral("./Eleves/KAZOU/"));
    QVERIFY(QDir().mkpath(u"Eleves/Suivi"_qs));
    // Cut by a kill inside "12": without its mark it would read as a change to level 1.
    const QByteArray whole = levelNoteLine(noteAt(5, u"Zoé"_qs, 5, 12));
    // Taking off two bytes removes the "2" and the line end, so the file stops at ";5;1".
    writeBytes(path, kLevelNotesHeader.toByteArray() + '\n' + whole.chopped(2));
    QCOMPARE(readLevelNotes(path), QList<LevelNote>{});
    const LevelNote next = noteAt(6, u"Zoé"_qs, 12, 4);
    // The append finds a last line without an end, closes it with "#" and a line end, then writes
    // its own line. "1#" is no number, so the cut line stays unreadable for good instead of
    // becoming a note once it is ended.
    appendLevelNote(path, next);
    QCOMPARE(readLevelNotes(path), QList<LevelNote>{next});
    QVERIFY(fileBytes(path).endsWith(whole.chopped(2) + "#\n" + levelNoteLine(next)));
}

void TestLevelChange::notesRefuseALink() {
    SKIP_ON_WINDOWS("symbolic links");
    WorkingFolder folder;
    const QString path = levelNotesPath(QStringLiteral("./Eleves/KAZOU/"));
    QVERIFY(QDir().mkpath(u"Eleves/Suivi"_qs));
    writeBytes(u"elsewhere"_qs, "x\n");
    // The target is an absolute path because a relative one would be looked up from the link's own
    // folder, Eleves/Suivi.
    QVERIFY(QFile::link(folder.path() + u"/elsewhere"_qs, path));
    QVERIFY_THROWS_EXCEPTION(AppError, appendLevelNote(path, noteAt(5, u"Zoé"_qs, 5, 3)));
    // The refusal comes before any byte is written through the link.
    QCOMPARE(fileBytes(u"elsewhere"_qs), QByteArray("x\n"));
}

// No application object is made, as the tests need no event loop. The moc file is included because
// the class with Q_OBJECT is declared in this source file.
QTEST_APPLESS_MAIN(TestLevelChange)
#include "tst_levelchange.moc"
