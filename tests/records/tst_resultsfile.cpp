// SPDX-License-Identifier: GPL-3.0-or-later
// The results file: line splitting, the level on line 2, the two written forms byte for byte,
// reading, and saving whole with real failures (missing folder, a folder in the way, a full
// disk, refused permissions).

#include "datafiles.h"
#include "errorof.h"
#include "errors.h"
#include "resultsfile.h"
#include "resultsmerge.h"
#include "savelock.h"
#include "smalldisk.h"
#include "unprivileged.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

using Lines = QList<QByteArray>;

namespace {

// The example pupil: registration, a level-1 series of 25 points, a level-2 series of 12.
const QByteArray kRegistered = kNewPlayer;
// Both recorded states hold level 2: the first series moved the pupil up from 1, the second left
// the level alone and only added a line.
const QByteArray kAfterFirst = recorded(2, {"Niveau 1 : 25 points."});
const QByteArray kAfterSecond = recorded(2, {"Niveau 1 : 25 points.", "Niveau 2 : 12 points."});

} // namespace

// Qt Test runs each private slot as a test and pairs it by name with its "_data" slot, which runs
// first and fills the rows, so the two must be renamed together. Tests that touch the disk make
// their own temporary folder and share nothing through it. The exception is
// SaveLock::staleAfterMs, which is program-wide and which saveTakesOverAStoppedSavesLock must put
// back. The slot named recorded hides the free function of the same name inside the class, hence
// the "::" in recorded_data.
class TestResultsFile : public QObject {
    Q_OBJECT

private slots:
    void lines_data();
    void lines();

    void level_data();
    void level();

    void newPlayer();
    void recorded_data();
    void recorded();
    void exampleThroughFiles();

    void read_data();
    void read();
    void readFailures_data();
    void readFailures();

    void writeReplaces_data();
    void writeReplaces();
    void writeFailures_data();
    void writeFailures();
    void writeRefusesLinksToNoFile_data();
    void writeRefusesLinksToNoFile();
    void writeOnFullDisk_data();
    void writeOnFullDisk();
    void refusedPermission_data();
    void refusedPermission();
    void saveTakesOverAStoppedSavesLock();
};

// ---- Lines

void TestResultsFile::lines_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Lines>("lines");

    // A line end closes a line and does not open another: three LFs give three lines, with no
    // empty fourth one.
    QTest::newRow("LF") << QByteArray("a\nb\nc\n") << Lines{"a", "b", "c"};
    QTest::newRow("CR") << QByteArray("a\rb\rc\r") << Lines{"a", "b", "c"};
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\nc\r\n") << Lines{"a", "b", "c"};
    QTest::newRow("mixed") << QByteArray("a\nb\rc\r\nd") << Lines{"a", "b", "c", "d"};
    QTest::newRow("no final line end") << QByteArray("a\nb") << Lines{"a", "b"};
    // No bytes means no lines, whereas a lone line end means one empty line.
    QTest::newRow("empty input") << QByteArray() << Lines{};
    QTest::newRow("lone LF") << QByteArray("\n") << Lines{""};
    QTest::newRow("lone CR") << QByteArray("\r") << Lines{""};
    QTest::newRow("two CR LF") << QByteArray("\r\n\r\n") << Lines{"", ""};
    // Only CR followed by LF is a pair. Here LF ends "a", then CR ends an empty line by itself,
    // and "b" follows.
    QTest::newRow("LF CR ends two lines") << QByteArray("a\n\rb") << Lines{"a", "", "b"};
    // The first CR is not followed by LF, so it ends "a" alone; the CR LF after it then ends an
    // empty line.
    QTest::newRow("CR CR LF ends two lines") << QByteArray("a\r\r\nb") << Lines{"a", "", "b"};
    QTest::newRow("empty lines kept") << QByteArray("a\n\n\nb") << Lines{"a", "", "", "b"};
    // Lines are written back on the next save, so trimming them here would change the pupil's
    // file.
    QTest::newRow("blanks kept") << QByteArray(" a \n\tb") << Lines{" a ", "\tb"};
    QTest::newRow("not UTF-8") << QByteArray("\xff\xfe\n\xe9t\xe9")
                               << Lines{"\xff\xfe", "\xe9t\xe9"};
    // The length 5 is needed: without it QByteArray would stop at the NUL and the row would test
    // just "a".
    QTest::newRow("NUL inside") << QByteArray("a\0b\nc", 5) << Lines{QByteArray("a\0b", 3), "c"};
}

void TestResultsFile::lines() {
    QFETCH(QByteArray, bytes);
    QFETCH(Lines, lines);
    QCOMPARE(splitLines(bytes), lines);
}

// ---- Level on line 2

void TestResultsFile::level_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    // Not looked at when valid is false; those rows carry 0 as a filler.
    QTest::addColumn<int>("value");

    QTest::newRow("1") << "1" << true << 1;
    QTest::newRow("15") << "15" << true << 15;
    // Blanks are accepted before the number but not after it: see "12 " among the refused rows.
    QTest::newRow("leading blank") << " 12" << true << 12;
    QTest::newRow("leading blanks and sign") << "   -7" << true << -7;
    QTest::newRow("plus") << "+3" << true << 3;
    QTest::newRow("minus") << "-2" << true << -2;
    QTest::newRow("0") << "0" << true << 0;
    QTest::newRow("-0") << "-0" << true << 0;
    QTest::newRow("leading zeros") << "007" << true << 7;
    QTest::newRow("largest") << "2147483647" << true << 2147483647;
    // Written as a subtraction because 2147483648 does not fit an int: "-2147483648" would be a
    // negated wider type, while the column takes exactly an int.
    QTest::newRow("smallest") << "-2147483648" << true << int(-2147483647 - 1);

    QTest::newRow("abc") << "abc" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("blank") << " " << false << 0;
    QTest::newRow("12x") << "12x" << false << 0;
    QTest::newRow("1 2") << "1 2" << false << 0;
    QTest::newRow("trailing blank") << "12 " << false << 0;
    // The bounds are those of a 32-bit signed int, so one past either end must be an error and
    // must not wrap round to the other end.
    QTest::newRow("just above 32 bits") << "2147483648" << false << 0;
    QTest::newRow("just below 32 bits") << "-2147483649" << false << 0;
    QTest::newRow("far beyond 32 bits") << "99999999999" << false << 0;
    // Too large even for a 64-bit intermediate value, so a range check made after such a
    // conversion would come too late.
    QTest::newRow("beyond 64 bits") << "99999999999999999999999" << false << 0;
    QTest::newRow("plus alone") << "+" << false << 0;
    QTest::newRow("minus alone") << "-" << false << 0;
    QTest::newRow("two signs") << "+-3" << false << 0;
    QTest::newRow("blank after sign") << "- 3" << false << 0;
    QTest::newRow("hexadecimal") << "0x1A" << false << 0;
    QTest::newRow("decimal point") << "3.0" << false << 0;
    // These are digits to Unicode, but only ASCII 0 to 9 count in a level.
    QTest::newRow("fullwidth digits")
        << QString::fromUtf8("\xef\xbc\x91\xef\xbc\x92") << false << 0;
    QTest::newRow("Arabic-Indic digits") << QString::fromUtf8("\xd9\xa1\xd9\xa2") << false << 0;
}

void TestResultsFile::level() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, value);
    if (valid) {
        QCOMPARE(parseLevel(text), value);
    } else {
        // The message quotes the text as it was given, blanks included: "12 " is reported with its
        // trailing blank.
        QCOMPARE(errorOf([&] { parseLevel(text); }), u'"' + text + "\" is an invalid integer");
    }
}

// ---- Written forms

void TestResultsFile::newPlayer() {
    // The registered form differs from the recorded one in its first line, "Niveau atteint"
    // without the " :", and it takes the level as text.
    QCOMPARE(newPlayerForm(QStringLiteral("1")), kRegistered);
}

void TestResultsFile::recorded_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<Lines>("history");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("first series") << 2 << Lines{kHeading} << "Niveau 1 : 25 points." << kAfterFirst;
    QTest::newRow("second series")
        << 2 << Lines{kHeading, "Niveau 1 : 25 points."} << "Niveau 2 : 12 points." << kAfterSecond;
    // With an empty history no heading is made up: the new line comes straight after the level.
    QTest::newRow("no history") << 3 << Lines{} << "Niveau 3 : 21 points."
                                << QByteArray("Niveau atteint :\n3\nNiveau 3 : 21 points.");
    QTest::newRow("empty history lines kept")
        << 1 << Lines{kHeading, "", "x"} << "Niveau 1 : 4 points."
        << "Niveau atteint :\n1\n" + kHeading + "\n\nx\nNiveau 1 : 4 points.";
    // History stays in bytes from reading to writing. A trip through QString would replace the
    // bytes that are not valid UTF-8, and the pupil's older lines would be damaged.
    QTest::newRow("not UTF-8 kept byte for byte")
        << 5 << Lines{"Tes r\xe9sultats :", "\xff\xfe\x80", "Niveau 4 : 22 points."}
        << "Niveau 5 : 3 points."
        << QByteArray("Niveau atteint :\n5\nTes r\xe9sultats :\n\xff\xfe\x80\n"
                      "Niveau 4 : 22 points.\nNiveau 5 : 3 points.");
    // "::" is needed: inside this class a plain recorded would name the test slot, which takes no
    // arguments.
    QTest::newRow("negative level") << -2 << Lines{kHeading} << "Niveau -2 : 1 points."
                                    << ::recorded(-2, {"Niveau -2 : 1 points."});
    QTest::newRow("level 13") << 13 << Lines{kHeading} << "Niveau 12 : 30 points."
                              << ::recorded(13, {"Niveau 12 : 30 points."});
}

void TestResultsFile::recorded() {
    QFETCH(int, level);
    QFETCH(Lines, history);
    QFETCH(QString, line);
    QFETCH(QByteArray, expected);
    QCOMPARE(recordedForm(level, history, line), expected);
}

// Registration and two series, each written whole and read back, as the window does it.
void TestResultsFile::exampleThroughFiles() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.path() + "/L\xc3\xa9o";

    writeWhole(path, newPlayerForm(QStringLiteral("1")));
    QCOMPARE(fileBytes(path), kRegistered);
    ResultsFile file = readResultsFile(path);
    QCOMPARE(file.level, 1);

    // The first series passes level 1, the second stays at level 2.
    for (const auto& [line, expected] : {std::pair{"Niveau 1 : 25 points.", kAfterFirst},
                                         std::pair{"Niveau 2 : 12 points.", kAfterSecond}}) {
        // mid(2) drops the old label and level, which recordedForm writes anew; keeping them would
        // repeat them inside the history. In the first round the lines are "Niveau atteint", "1"
        // and the heading, so the heading alone is passed on.
        writeWhole(path, recordedForm(2, file.lines.mid(2), QString::fromLatin1(line)));
        QCOMPARE(fileBytes(path), expected);
        // The next round builds on what was read from the disk, not on what was meant to be
        // written, so an error in either direction shows up in the second series.
        file = readResultsFile(path);
        QCOMPARE(file.level, 2);
        QCOMPARE(file.lines, splitLines(expected));
    }
    // After three saves the folder holds the pupil's file alone, its accented name intact.
    QCOMPARE(entriesOf(dir.path()), QStringList{QString::fromUtf8("L\xc3\xa9o")});
}

// ---- Reading

void TestResultsFile::read_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("level");
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<QString>("error"); // empty when the file loads

    const Lines second{"Niveau atteint :", "2", kHeading, "Niveau 1 : 25 points.",
                       "Niveau 2 : 12 points."};
    QTest::newRow("registered") << kRegistered << 1 << Lines{"Niveau atteint", "1", kHeading} << "";
    QTest::newRow("after the first series")
        << kAfterFirst << 2 << Lines{"Niveau atteint :", "2", kHeading, "Niveau 1 : 25 points."}
        << "";
    QTest::newRow("after the second series") << kAfterSecond << 2 << second << "";
    // The constant is copied first because replace() changes the array it is called on. The lines
    // expected are the same as with LF: the kind of line end is not kept.
    QTest::newRow("CR LF") << QByteArray(kAfterSecond).replace("\n", "\r\n") << 2 << second << "";
    QTest::newRow("CR LF with a final one")
        << QByteArray(kAfterSecond).replace("\n", "\r\n") + "\r\n"
        << 2 << second << "";
    QTest::newRow("CR") << QByteArray(kAfterSecond).replace('\n', '\r') << 2 << second << "";
    QTest::newRow("level 15") << QByteArray("Niveau atteint :\n15\n") << 15
                              << Lines{"Niveau atteint :", "15"} << "";
    QTest::newRow("level with a leading blank")
        << QByteArray("x\n 12") << 12 << Lines{"x", " 12"} << "";
    QTest::newRow("two lines, no heading")
        << QByteArray("Niveau atteint\n3") << 3 << Lines{"Niveau atteint", "3"} << "";

    QTest::newRow("empty file") << QByteArray() << 0 << Lines{} << "\"\" is an invalid integer";
    QTest::newRow("one line") << QByteArray("Niveau atteint") << 0 << Lines{}
                              << "\"\" is an invalid integer";
    QTest::newRow("one line with LF")
        << QByteArray("Niveau atteint\n") << 0 << Lines{} << "\"\" is an invalid integer";
    QTest::newRow("line 2 empty") << QByteArray("Niveau atteint\n\n" + kHeading) << 0 << Lines{}
                                  << "\"\" is an invalid integer";
    QTest::newRow("line 2 abc") << QByteArray("Niveau atteint :\nabc\n" + kHeading) << 0 << Lines{}
                                << "\"abc\" is an invalid integer";
    QTest::newRow("line 2 12x") << QByteArray("Niveau atteint :\n12x\r\n") << 0 << Lines{}
                                << "\"12x\" is an invalid integer";
    QTest::newRow("line 2 beyond 32 bits") << QByteArray("Niveau atteint :\n99999999999") << 0
                                           << Lines{} << "\"99999999999\" is an invalid integer";
}

void TestResultsFile::read() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, level);
    QFETCH(Lines, lines);
    QFETCH(QString, error);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.path() + "/Marie";
    writeBytes(path, bytes);
    if (!error.isEmpty()) {
        // In the rows with an error, level and lines are fillers and are not compared.
        QCOMPARE(errorOf([&] { readResultsFile(path); }), error);
        return;
    }
    const ResultsFile file = readResultsFile(path);
    QCOMPARE(file.level, level);
    QCOMPARE(file.lines, lines);
}

void TestResultsFile::readFailures_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("error");

    QTest::newRow("missing file") << "Personne" << kFileNotFound;
    // A missing folder is told in the same words as a missing file.
    QTest::newRow("missing folder") << "Absent/Marie" << kFileNotFound;
    QTest::newRow("a folder") << "Classe" << kAccessDenied;
}

void TestResultsFile::readFailures() {
    QFETCH(QString, name);
    QFETCH(QString, error);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Made in every row, though only the "a folder" row reads it; "Personne" and "Absent" are left
    // out on purpose.
    QVERIFY(QDir(dir.path()).mkdir("Classe"));
    QCOMPARE(errorOf([&] { readResultsFile(dir.path() + u'/' + name); }), error);
}

// ---- Saving whole

void TestResultsFile::writeReplaces_data() {
    QTest::addColumn<bool>("existing");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("new file") << false << QByteArray() << kRegistered;
    // Guards against writing over the old bytes without cutting the file: the end of the longer
    // text would remain after the shorter one.
    QTest::newRow("longer by shorter") << true << kAfterSecond << kRegistered;
    QTest::newRow("shorter by longer") << true << kAfterFirst << kAfterSecond;
    // Empty content is a valid save: it leaves an empty file, neither the old text nor an error.
    QTest::newRow("by nothing") << true << kAfterFirst << QByteArray();
    QTest::newRow("larger than a write buffer")
        << true << kAfterFirst << kAfterFirst + QByteArray(100000, 'x');
}

void TestResultsFile::writeReplaces() {
    QFETCH(bool, existing);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.path() + "/Marie";
    if (existing)
        writeBytes(path, before);
    writeWhole(path, after);
    QCOMPARE(fileBytes(path), after);
    QCOMPARE(entriesOf(dir.path()), QStringList{"Marie"}); // no temporary file left behind
}

void TestResultsFile::writeFailures_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("error");

    QTest::newRow("missing folder") << "Absent/Marie" << kFileNotFound;
    QTest::newRow("a folder where the file should be") << "Classe" << kAccessDenied;
}

void TestResultsFile::writeFailures() {
    QFETCH(QString, name);
    QFETCH(QString, error);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.path() + u'/';
    QVERIFY(QDir(folder).mkdir("Classe"));
    // The folder has something in it and a neighbour beside it, so the checks below can show that
    // a refused save removed, replaced or added nothing.
    writeBytes(folder + "Classe/dedans", "contenu");
    writeBytes(folder + "Zoe", kAfterSecond);

    QCOMPARE(errorOf([&] { writeWhole(folder + name, kAfterFirst); }), error);

    // This also shows that the missing folder "Absent" was not created to make the save succeed.
    QCOMPARE(entriesOf(folder), (QStringList{"Classe", "Zoe"}));
    QCOMPARE(entriesOf(folder + "Classe"), QStringList{"dedans"});
    QCOMPARE(fileBytes(folder + "Classe/dedans"), QByteArray("contenu"));
    QCOMPARE(fileBytes(folder + "Zoe"), kAfterSecond);
}

void TestResultsFile::writeRefusesLinksToNoFile_data() {
    QTest::addColumn<QString>("target"); // in the folder beside the pupils'
    QTest::newRow("dangling") << "absent";
    QTest::newRow("a FIFO") << "tube";
}

// A pupil's file linked to anything but a file: nothing is made or replaced where it points.
void TestResultsFile::writeRefusesLinksToNoFile() {
    QFETCH(QString, target);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString outside = dir.path() + "/Ailleurs/";
    QVERIFY(QDir().mkpath(outside));
    // Made in both rows, though only one links to it, so the folder's expected content below is
    // the same for both.
    QCOMPARE(::mkfifo(QFile::encodeName(outside + "tube").constData(), 0644), 0);
    QVERIFY(QDir().mkpath(dir.path() + "/KAZOU"));
    const QString path = dir.path() + "/KAZOU/Marie";
    // The target is relative, so it is resolved from the link's own folder KAZOU:
    // "../Ailleurs/absent" leads beside it, not below it.
    QVERIFY(QFile::link("../Ailleurs/" + target, path));

    // The refusal has to come before the target is opened for writing: opening a dangling link
    // could create "absent", and a plain open of a FIFO with no reader would wait.
    QCOMPARE(errorOf([&] { writeWhole(path, kAfterFirst); }), kAccessDenied);

    QCOMPARE(entriesOf(outside), QStringList{"tube"});
    QVERIFY(!QFileInfo(outside + "tube").isFile());
    // The link itself is still there and unchanged. symLinkTarget() gives an absolute path even
    // for a relative link, so the expected side is made absolute too.
    QCOMPARE(QFileInfo(path).symLinkTarget(), QFileInfo(outside + target).absoluteFilePath());
}

void TestResultsFile::writeOnFullDisk_data() {
    QTest::addColumn<int>("filler");   // bytes written beside the file first
    // The content that does not fit is written beside the old file, so both need room at once:
    // free pages are 16, less the filler, less one for the old file.
    QTest::addColumn<int>("newSize");  // bytes of the content that does not fit
    QTest::addColumn<int>("nextSize"); // bytes of a later save that fits

    // The disk holds 16 pages of 4096 bytes; the old file takes one.
    QTest::newRow("larger than the whole disk") << 0 << 200000 << 30000;
    // 15 pages of filler and one for the old file leave none. Even 3000 bytes fail, and no later
    // save could fit either, hence the 0.
    QTest::newRow("buffered, no page left") << 15 * 4096 << 3000 << 0;
    // 14 + 1 pages are taken and one is free: 12000 bytes need three, while the later save, 3000
    // bytes after the old text, fits in one.
    QTest::newRow("buffered, one page left") << 14 * 4096 << 12000 << 3000;
    // 12 + 1 pages are taken and three are free: 40000 bytes need ten, the later save of a little
    // over 10000 needs all three. It would fail if the first attempt had kept even one page.
    QTest::newRow("unbuffered, three pages left") << 12 * 4096 << 40000 << 10000;
}

void TestResultsFile::writeOnFullDisk() {
    if (!isRoot())
        QSKIP("A full disk needs a small tmpfs, and only root may mount one here.");
    QFETCH(int, filler);
    QFETCH(int, newSize);
    QFETCH(int, nextSize);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString disk = dir.path() + "/disk";
    QVERIFY(QDir(dir.path()).mkdir("disk"));
    // Declared after dir, so it is destroyed first: the temporary folder is removed only once this
    // object is gone.
    const SmallDisk small(disk);
    if (!small.isMounted())
        QSKIP(qPrintable("Could not mount a small tmpfs: " + small.why()));

    const QString path = disk + "/Marie";
    writeBytes(path, kAfterSecond);
    QStringList entries{"Marie"};
    if (filler > 0) {
        writeBytes(disk + "/filler", QByteArray(filler, 'f'));
        entries.append("filler");
    }

    QByteArray tooMuch(newSize, 'x');
    QCOMPARE(errorOf([&] { writeWhole(path, tooMuch); }), kDiskFull);
    // The old results must survive a failed save whole, neither cut short nor partly overwritten.
    QCOMPARE(fileBytes(path), kAfterSecond);
    QCOMPARE(entriesOf(disk), entries); // the partial copy is gone, and its room with it

    // The room taken by the failed attempt is given back: a save that fits still works.
    if (nextSize > 0) {
        const QByteArray fits = kAfterSecond + QByteArray(nextSize, 'y');
        // errorOf gives "<no error>" when nothing is thrown; going through it puts the save's own
        // message in the test report if it fails.
        QCOMPARE(errorOf([&] { writeWhole(path, fits); }), QStringLiteral("<no error>"));
        QCOMPARE(fileBytes(path), fits);
    }
}

// Root ignores permissions, so as root the check runs in a copy of this program started as
// nobody; otherwise it runs here with the permissions taken away.
void TestResultsFile::refusedPermission_data() {
    QTest::addColumn<bool>("reading");
    QTest::addColumn<bool>("folderWritable");
    QTest::addColumn<bool>("fileAllowed"); // may be written, or read when reading

    QTest::newRow("save, folder may not be written") << false << false << false;
    // Writing the file in place would lose it on a full disk: refused as well.
    QTest::newRow("save, only the file may be written") << false << false << true;
    // Replacing a file by renaming needs write permission on the folder only, so the system alone
    // would let this through: the file's own permission has to be respected as well.
    QTest::newRow("save, file may not be written") << false << true << false;
    QTest::newRow("load, file may not be read") << true << true << false;
}

void TestResultsFile::refusedPermission() {
    QFETCH(bool, reading);
    QFETCH(bool, folderWritable);
    QFETCH(bool, fileAllowed);

    // False means that the check does not run in this process, so there is nothing left to do
    // here.
    if (!Unprivileged::runsHere("refusedPermission"))
        return;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.path() + "/KAZOU";
    QVERIFY(QDir(dir.path()).mkdir("KAZOU"));
    const QString path = folder + "/Marie";
    writeBytes(path, kAfterSecond);
    const QByteArray folderName = QFile::encodeName(folder);
    const QByteArray pathName = QFile::encodeName(path);

    // Without the write bit no entry can be created, renamed or removed in the folder, so no new
    // copy can be put beside the file.
    if (!folderWritable)
        QCOMPARE(::chmod(folderName.constData(), 0555), 0);
    // 0000 stops reading as well; 0444 leaves the file readable and refuses only writing.
    if (!fileAllowed)
        QCOMPARE(::chmod(pathName.constData(), reading ? 0000 : 0444), 0);
    // The message is kept and compared only after the permissions are restored: a failing QCOMPARE
    // returns at once, which would leave the folder locked against the clean-up. fileBytes below
    // also needs the file readable again.
    const QString error = reading ? errorOf([&] { readResultsFile(path); })
                                  : errorOf([&] { writeWhole(path, kAfterFirst); });
    ::chmod(folderName.constData(), 0755);
    ::chmod(pathName.constData(), 0644);
    QCOMPARE(error, kAccessDenied);
    QCOMPARE(fileBytes(path), kAfterSecond);
    QCOMPARE(entriesOf(folder), QStringList{"Marie"});
}

// A save stopped while it held the pupil's lock (the lock below is never let go while the
// next save waits): the next save takes the lock over, writes, and leaves nothing beside the file.
void TestResultsFile::saveTakesOverAStoppedSavesLock() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Zoé"));
    writeBytes(path, kAfterFirst);
    const SaveLock stopped(path);
    // Short: the takeover is tested here, not how long a save takes.
    constexpr int kStaleMs = 100;
    // exchange() sets the short delay and returns the old one in a single step. The value is
    // shared by every save in this program, so it must not stay at 100 ms.
    const int staleBefore = SaveLock::staleAfterMs.exchange(kStaleMs);
    // A guard, because a failing check returns from the middle of the test and would skip a plain
    // assignment at the end.
    const auto restore = qScopeGuard([&] { SaveLock::staleAfterMs = staleBefore; });

    EarlierSave none;
    QElapsedTimer waited;
    waited.start();
    // The lines last read match what is on the disk, so there is nothing from elsewhere to merge,
    // and the bytes written must be exactly those passed in.
    const QByteArray written = saveMerged(path, splitLines(kAfterFirst), kAfterSecond, none);
    // The lock was kept to until it was stale.
    QVERIFY2(waited.elapsed() >= kStaleMs, qPrintable(QString::number(waited.elapsed())));

    QCOMPARE(written, kAfterSecond);
    QCOMPARE(fileBytes(path), kAfterSecond);
    // Checked while the stopped lock object is still alive: its folder was removed by the save
    // that took over, not by its own destructor.
    QCOMPARE(entriesOf(folder.path()), QStringList{QStringLiteral("Zoé")});
}

// Runs the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestResultsFile)
#include "tst_resultsfile.moc"
