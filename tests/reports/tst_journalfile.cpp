// SPDX-License-Identifier: GPL-3.0-or-later
// The journal of every answer, without a window: its place, its lines read and written byte for
// byte (each line read by the parser and by the class table's glance, which share one reader),
// stamps at the calendar's edges, appending after a cut line, and real write failures.

#include "datafiles.h"
#include "errorof.h"
#include "errors.h"
#include "journal.h"
#include "journalscan.h"
#include "smalldisk.h"
#include "unprivileged.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

using Entries = QList<JournalEntry>;

// How QCOMPARE shows an entry that differs.
char* toString(const JournalEntry& entry) {
    // The text must come from qstrdup because Qt Test releases it with delete[]. The trimming
    // takes off the line's LF, so the failure message stays on one line.
    return qstrdup(journalLine(entry).trimmed().constData());
}

namespace {

JournalStamp stamp(int year, int month, int day, int hour, int minute, int second) {
    return JournalStamp::fromDateTime(QDate(year, month, day), hour, minute, second);
}

// Both helpers below put this stamp in the series field, so the entries they build belong to one
// series whatever their own date. It must stay defined before kSeriesEntries, since globals of one
// file are initialised in the order they are written.
const JournalStamp kSeries = stamp(2026, 3, 9, 10, 15, 0);

// The answer is kept as the bytes typed, not as a number, so "07" and "7" are different answers.
// The right flag is stored as given and not worked out from number and answer.
JournalEntry answered(const JournalStamp& date, int level, int number, const QByteArray& answer,
                      bool right, int timeMs) {
    return {date, kSeries, level, number, answer, right, timeMs};
}

// A time of -1 stands for no time and is written as an empty field. That sets it apart from an
// empty validation, which has a time: "3;18;;0;" was left unanswered, while "3;25;;0;0" was
// validated with nothing typed.
JournalEntry unanswered(const JournalStamp& date, int level, int number) {
    return {date, kSeries, level, number, {}, false, -1};
}

// A level-3 series: right, wrong, "07" for 7, an empty validation, the question left on show.
const Entries kSeriesEntries{
    answered(stamp(2026, 3, 9, 10, 15, 3), 3, 12, "12", true, 2480),
    answered(stamp(2026, 3, 9, 10, 15, 7), 3, 21, "12", false, 3012),
    answered(stamp(2026, 3, 9, 10, 15, 12), 3, 7, "07", false, 950),
    answered(stamp(2026, 3, 9, 10, 15, 16), 3, 25, "", false, 0),
    unanswered(stamp(2026, 3, 9, 10, 16, 20), 3, 18),
};
// These are the exact bytes of kSeriesEntries, one line for one entry in the same order: date,
// series, level, number, answer, right flag, time in ms. Change both together; appendAfterCut_data
// also relies on the last line here being the fifth entry.
const QByteArray kSeriesLines = "2026-03-09 10:15:03;2026-03-09 10:15:00;3;12;12;1;2480\n"
                                "2026-03-09 10:15:07;2026-03-09 10:15:00;3;21;12;0;3012\n"
                                "2026-03-09 10:15:12;2026-03-09 10:15:00;3;7;07;0;950\n"
                                "2026-03-09 10:15:16;2026-03-09 10:15:00;3;25;;0;0\n"
                                "2026-03-09 10:16:20;2026-03-09 10:15:00;3;18;;0;\n";

// The example's first line, and the entry it holds.
const QByteArray kGoodLine = "2026-03-09 10:15:03;2026-03-09 10:15:00;3;12;12;1;2480";
// This must stay the entry that kGoodLine spells out, since the tests below use the two as a pair.
const JournalEntry kGoodEntry = kSeriesEntries.first();

} // namespace

// Qt Test runs a slot once for each row of the _data slot that bears its name. The slots leave
// nothing for one another: those that touch the disk work in a temporary folder of their own.
class TestJournal : public QObject {
    Q_OBJECT

private slots:
    void place_data();
    void place();

    void stamps_data();
    void stamps();

    void lines_data();
    void lines();
    void headers_data();
    void headers();

    void seriesBytes();
    void appendAfterCut_data();
    void appendAfterCut();
    void readMissing();

    void appendFailures_data();
    void appendFailures();
    void appendRefusesWhatIsNoFile_data();
    void appendRefusesWhatIsNoFile();
    void appendOnFullDisk();
    void refusedPermission_data();
    void refusedPermission();
};

// ---- Place

void TestJournal::place_data() {
    QTest::addColumn<QString>("dataFolder");
    QTest::addColumn<QString>("folder");

    QTest::newRow("the program's") << "./Eleves/KAZOU/"
                                   << "./Eleves/Journal/";
    // The last part of the path is dropped and Journal takes its place, so the final slash must
    // not count as an empty last part; otherwise the result would be ./Eleves/KAZOU/Journal/.
    QTest::newRow("no final slash") << "./Eleves/KAZOU"
                                    << "./Eleves/Journal/";
    QTest::newRow("absolute") << "/ecole/Eleves/KAZOU/"
                              << "/ecole/Eleves/Journal/";
    QTest::newRow("at the root") << "/KAZOU/"
                                 << "/Journal/";
    // A name without a slash has the current folder as its parent, which is written out as "./".
    QTest::newRow("bare name") << "KAZOU"
                               << "./Journal/";
}

void TestJournal::place() {
    QFETCH(QString, dataFolder);
    QFETCH(QString, folder);
    QCOMPARE(journalFolder(dataFolder), folder);
    // The file is the pupil's name with its accents kept, plus .csv, directly after the folder's
    // final slash.
    QCOMPARE(journalPath(dataFolder, QStringLiteral("Zoé")), folder + QStringLiteral("Zoé.csv"));
}

// ---- Stamps at the calendar's edges, read from a line and written back

void TestJournal::stamps_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QDate>("date"); // invalid when the text is no stamp
    QTest::addColumn<int>("seconds");

    // The text is also the row's name, and the time is packed as seconds of the day: 08:30:15
    // gives 8 * 3600 + 30 * 60 + 15 = 30615.
    const auto row = [](const char* text, QDate date, int hour, int minute, int second) {
        QTest::newRow(text) << QByteArray(text) << date << hour * 3600 + minute * 60 + second;
    };
    // The invalid QDate is what tells stamps() to expect a skipped line; the seconds are then not
    // looked at.
    const auto bad = [](const char* name, const char* text) {
        QTest::newRow(name) << QByteArray(text) << QDate() << 0;
    };
    row("2026-01-01 00:00:00", QDate(2026, 1, 1), 0, 0, 0);
    row("2025-12-31 23:59:59", QDate(2025, 12, 31), 23, 59, 59);
    row("2024-02-29 12:00:00", QDate(2024, 2, 29), 12, 0, 0);
    row("2024-03-01 00:00:00", QDate(2024, 3, 1), 0, 0, 0);
    // 2000 is a leap year because it divides by 400; 1900 and 2100, refused below, divide by 100
    // but not by 400.
    row("2000-02-29 08:30:15", QDate(2000, 2, 29), 8, 30, 15);
    row("2023-02-28 23:59:59", QDate(2023, 2, 28), 23, 59, 59);
    row("2026-04-30 07:05:09", QDate(2026, 4, 30), 7, 5, 9);
    row("1970-01-01 00:00:00", QDate(1970, 1, 1), 0, 0, 0);
    // Year 1 and year 9999 are the ends of the range: year 0 is refused below, and a fifth digit
    // would not fit the form.
    row("0001-01-01 00:00:00", QDate(1, 1, 1), 0, 0, 0);
    row("9999-12-31 23:59:59", QDate(9999, 12, 31), 23, 59, 59);

    bad("29 February of a common year", "2023-02-29 12:00:00");
    bad("29 February 1900", "1900-02-29 12:00:00");
    bad("29 February 2100", "2100-02-29 12:00:00");
    bad("30 February", "2024-02-30 12:00:00");
    bad("31 April", "2026-04-31 12:00:00");
    bad("32 January", "2026-01-32 12:00:00");
    bad("day 0", "2026-01-00 12:00:00");
    bad("month 0", "2026-00-10 12:00:00");
    bad("month 13", "2026-13-10 12:00:00");
    bad("year 0", "0000-01-01 12:00:00");
    bad("hour 24", "2026-01-10 24:00:00");
    bad("minute 60", "2026-01-10 23:60:00");
    // Seconds stop at 59, so even a real leap second is refused.
    bad("leap second", "2026-12-31 23:59:60");
    bad("one-digit month", "2026-1-10 12:00:00");
    bad("slashes", "2026/01/10 12:00:00");
    bad("T between", "2026-01-10T12:00:00");
    bad("no seconds", "2026-01-10 12:00");
    bad("fraction", "2026-01-10 12:00:00.5");
    bad("zone", "2026-01-10 12:00:00Z");
    // The last character of the date is a capital O, not a zero.
    bad("letter", "2026-01-1O 12:00:00");
    // The length is right and a lenient number reader would take +026 as 26; a stamp's fields must
    // be digits alone.
    bad("sign", "+026-01-10 12:00:00");
    bad("empty", "");
}

void TestJournal::stamps() {
    QFETCH(QByteArray, text);
    QFETCH(QDate, date);
    QFETCH(int, seconds);

    // The stamp stands once as the date and once as the series.
    const QByteArray line = text + ';' + text + ";1;5;5;1;800\n";
    // The rest of the line is valid, so a skip can come from the stamp alone.
    const Journal journal = parseJournal(kJournalHead + line);
    if (!date.isValid()) {
        QVERIFY(journal.entries.isEmpty());
        // Both stamps on the line are bad, yet the count is 1: lines are counted, not faults.
        QCOMPARE(journal.skipped, 1);
        return;
    }
    QCOMPARE(journal.skipped, 0);
    QCOMPARE(journal.entries.size(), 1);
    const JournalEntry& entry = journal.entries.first();
    // This undoes the packing of the row: 30615 / 3600 = 8, 30615 / 60 % 60 = 510 % 60 = 30, and
    // 30615 % 60 = 15.
    const JournalStamp expected =
        JournalStamp::fromDateTime(date, seconds / 3600, seconds / 60 % 60, seconds % 60);
    QCOMPARE(entry.date.seconds, expected.seconds);
    QCOMPARE(entry.series.seconds, expected.seconds);
    QCOMPARE(entry.date.date(), date);
    QCOMPARE(entry.date.text(), text);
    // Writing the entry gives back the line that was read, its LF included.
    QCOMPARE(journalLine(entry), line);
}

// ---- Lines

void TestJournal::lines_data() {
    QTest::addColumn<QByteArray>("line"); // without its LF
    QTest::addColumn<bool>("valid");
    QTest::addColumn<JournalEntry>("entry");

    // These are the stamps of kGoodEntry with their closing semicolon, so that a row need give
    // just the last five fields. The good rows compare against entries with the same date and
    // series.
    const QByteArray stamps = "2026-03-09 10:15:03;2026-03-09 10:15:00;";
    const JournalStamp date = kGoodEntry.date;
    const auto good = [&](const char* name, const QByteArray& fields, const JournalEntry& entry) {
        QTest::newRow(name) << stamps + fields << true << entry;
    };
    // The whole line is passed, since some rows spoil the stamps themselves. The default entry
    // fills the column and is not compared.
    const auto bad = [&](const char* name, const QByteArray& line) {
        QTest::newRow(name) << line << false << JournalEntry{};
    };

    QTest::newRow("right") << kGoodLine << true << kGoodEntry;
    good("wrong", "3;21;12;0;3012", answered(date, 3, 21, "12", false, 3012));
    good("leading zero typed", "3;7;07;0;950", answered(date, 3, 7, "07", false, 950));
    good("empty validation", "3;25;;0;0", answered(date, 3, 25, "", false, 0));
    good("unanswered", "3;18;;0;", unanswered(date, 3, 18));
    good("level 12, 99", "12;99;99;1;1", answered(date, 12, 99, "99", true, 1));
    // A level may be negative or have several digits: the parser checks how it is spelt and that
    // it fits 32 bits, not that the program has such a level.
    good("level from an odd file", "-7;5;5;1;700", answered(date, -7, 5, "5", true, 700));
    good("largest time", "3;12;12;1;2147483647", answered(date, 3, 12, "12", true, 2147483647));
    // One CR before the LF is dropped, so a file saved with Windows line ends reads as the same
    // entry.
    good("CR before LF", "3;12;12;1;2480\r", kGoodEntry);
    // The time field decides whether a question was validated: with 900 there the empty answer is
    // a validation, and with nothing there the question is unanswered.
    good("time, nothing typed", "3;47;;0;900", answered(date, 3, 47, "", false, 900));

    // An empty line is counted as skipped, not passed over in silence.
    bad("empty line", "");
    bad("header again", kJournalHead.chopped(1));
    // The time 2480 is cut to 24, which by itself would pass as a valid time. The # after it is
    // what makes the line unreadable, so a wrong time is not taken for a real one.
    bad("cut in the time", kGoodLine.chopped(2) + '#');
    bad("cut after the right flag", kGoodLine.left(kGoodLine.lastIndexOf(';')));
    // The first ";1;" is the right flag, so the line stops after the answer and has five fields.
    bad("cut in the answer", kGoodLine.left(kGoodLine.indexOf(";1;")));
    bad("cut in the date", kGoodLine.left(10));
    bad("six fields", stamps + "3;12;12;1");
    bad("eight fields", kGoodLine + ";2480");
    bad("eight fields, empty last", kGoodLine + ';');
    bad("unanswered, eight fields", stamps + "3;18;;0;;");
    bad("commas", "2026-03-09 10:15:03,2026-03-09 10:15:00,3,12,12,1,2480");
    bad("bad date", "2026-02-30 10:15:03;2026-03-09 10:15:00;3;12;12;1;2480");
    bad("bad series", "2026-03-09 10:15:03;2026-03-09 25:15:00;3;12;12;1;2480");
    bad("hour 24", "2026-03-09 24:15:03;2026-03-09 10:15:00;3;12;12;1;2480");
    bad("year 0", "0000-03-09 10:15:03;2026-03-09 10:15:00;3;12;12;1;2480");
    bad("series without seconds", "2026-03-09 10:15:03;2026-03-09 10:15;3;12;12;1;2480");
    bad("date without seconds", "2026-03-09 10:15;2026-03-09 10:15:00;3;12;12;1;2480");
    bad("blank before a field", stamps + " 3;12;12;1;2480");
    bad("blank after a field", stamps + "3;12 ;12;1;2480");
    bad("empty level", stamps + ";12;12;1;2480");
    // A level has a single spelling, so that a line read can be written back byte for byte: -7 is
    // taken, but 03, +3 and -0 are not.
    bad("level with a leading zero", stamps + "03;12;12;1;2480");
    bad("level with a plus", stamps + "+3;12;12;1;2480");
    bad("level minus zero", stamps + "-0;12;12;1;2480");
    // This is one more than the largest 32-bit int, 2147483647; the time has the same limit
    // further down.
    bad("level beyond 32 bits", stamps + "2147483648;12;12;1;2480");
    bad("level far beyond", stamps + "99999999999999999999;12;12;1;2480");
    bad("level in letters", stamps + "trois;12;12;1;2480");
    bad("negative number", stamps + "3;-12;12;1;2480");
    bad("letter in the number", stamps + "3;1x;12;1;2480");
    // The number asked may not have a leading zero, unlike the answer, which keeps what was typed.
    bad("number with a leading zero", stamps + "3;07;07;1;2480");
    bad("number with a decimal comma", stamps + "3;12,0;12;1;2480");
    bad("letter in the answer", stamps + "3;12;1a;1;2480");
    bad("blank in the answer", stamps + "3;12;1 2;1;2480");
    bad("right flag 2", stamps + "3;12;12;2;2480");
    bad("right flag empty", stamps + "3;12;12;;2480");
    bad("right flag 01", stamps + "3;12;12;01;2480");
    bad("negative time", stamps + "3;12;12;1;-5");
    bad("time with a leading zero", stamps + "3;12;12;1;02480");
    bad("time beyond 32 bits", stamps + "3;12;12;1;2147483648");
    bad("time in seconds", stamps + "3;12;12;1;2,48");
    // An empty time is accepted only with an empty answer and a right flag of 0; this row and the
    // next two each break that rule in one way.
    bad("unanswered yet right", stamps + "3;18;;1;");
    bad("unanswered with an answer", stamps + "3;18;18;0;");
    bad("typed and right, no time", stamps + "3;12;12;1;");
    bad("not UTF-8 in the answer", stamps + "3;12;\xe9\xff;0;2480");
    // The literal is split because a hex escape takes in all the hex digits after it: joined up,
    // the 10 of the hour would become part of \xa0.
    bad("not UTF-8 in the date", "2026-03-09\xa0"
                                 "10:15:03;2026-03-09 10:15:00;3;12;12;1;2480");
    // The length is given because the text holds a NUL: 6 bytes before it, the NUL, and 7 after
    // make 14. Without the length the array would stop at "3;12;1".
    bad("NUL inside", stamps + QByteArray("3;12;1\0;0;2480", 14));
    bad("cut mark alone", "#");
}

void TestJournal::lines() {
    QFETCH(QByteArray, line);
    QFETCH(bool, valid);
    QFETCH(JournalEntry, entry);

    // Between two good lines, so that a bad one takes nothing else with it.
    const QByteArray between = kJournalHead + kGoodLine + '\n' + line + '\n' + kGoodLine + '\n';
    const Journal journal = parseJournal(between);
    QCOMPARE(journal.skipped, valid ? 0 : 1);
    // The good lines on either side must come through whether the middle one is read or not; a
    // valid one takes its place between them, at index 1.
    Entries expected{kGoodEntry, kGoodEntry};
    if (valid)
        expected.insert(1, entry);
    QCOMPARE(journal.entries, expected);

    // The class table's glance skips the same lines, between others or last.
    const QByteArray last = kJournalHead + line + '\n';
    QCOMPARE(glanceAtJournal(between).skipped, valid ? 0 : 1);
    QCOMPARE(glanceAtJournal(last).skipped, valid ? 0 : 1);
    QCOMPARE(parseJournal(last).skipped, valid ? 0 : 1);
}

void TestJournal::headers_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("skipped");

    const QByteArray two = kGoodLine + '\n' + kGoodLine + '\n';
    QTest::newRow("the header") << kJournalHead + two << 2 << 0;
    QTest::newRow("header alone") << kJournalHead << 0 << 0;
    QTest::newRow("empty file") << QByteArray() << 0 << 0;
    QTest::newRow("byte-order mark") << "\xef\xbb\xbf" + kJournalHead + two << 2 << 0;
    QTest::newRow("CR LF") << kJournalHead.chopped(1) + "\r\n" + two << 2 << 0;
    // The header is optional: a first line that is a valid entry is read as one.
    QTest::newRow("no header") << two << 2 << 0;
    // A first line that is not exactly the header counts as one skipped line, and the lines after
    // it are still read. The same holds for the next rows with an altered header.
    QTest::newRow("capitals") << kJournalHead.toUpper() + two << 2 << 1;
    QTest::newRow("Latin-1")
        << QByteArray("date;s\xe9rie;niveau;nombre;r\xe9ponse;juste;temps_ms\n") + two << 2 << 1;
    QTest::newRow("commas") << QByteArray(kJournalHead).replace(';', ',') + two << 2 << 1;
    QTest::newRow("one column more") << kJournalHead.chopped(1) + ";x\n" + two << 2 << 1;
    QTest::newRow("cut header alone") << kJournalHead.left(9) << 0 << 1;
    QTest::newRow("cut header, then lines") << kJournalHead.left(9) + "#\n" + two << 2 << 1;
    // The header is recognised on the first line alone; a second one is a skipped line.
    QTest::newRow("header twice") << kJournalHead + kJournalHead + two << 2 << 1;
    // The time is left as 2, which looks complete; the missing LF is what gives the cut away.
    QTest::newRow("last line cut") << kJournalHead + two + kGoodLine.chopped(3) << 2 << 1;
    // Even a complete last line is skipped without its LF, since nothing tells a whole time of
    // 2480 from the start of a longer one.
    QTest::newRow("last line without its LF") << kJournalHead + two + kGoodLine << 2 << 1;
}

void TestJournal::headers() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, entries);
    QFETCH(int, skipped);

    const Journal journal = parseJournal(bytes);
    // The good lines in these rows are all kGoodLine, so a count is enough to build the expected
    // list.
    QCOMPARE(journal.entries, Entries(entries, kGoodEntry));
    QCOMPARE(journal.skipped, skipped);
}

// ---- Files

void TestJournal::seriesBytes() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Nothing of this path exists yet below the temporary folder.
    const QString path = journalPath(dir.path() + "/Eleves/KAZOU/", QStringLiteral("Zoé"));

    appendJournal(path, kSeriesEntries); // its folder and its parent are created
    QCOMPARE(fileBytes(journalFileIn(dir.path(), QStringLiteral("Zoé"))),
             kJournalHead + kSeriesLines);

    // The second append must add its line without another header. The series in it is still that
    // of 9 March, because the helper puts kSeries in every entry.
    const Entries next{answered(stamp(2026, 3, 10, 9, 0, 4), 4, 33, "33", true, 1203)};
    appendJournal(path, next);
    QCOMPARE(fileBytes(path), kJournalHead + kSeriesLines +
                                  "2026-03-10 09:00:04;2026-03-09 10:15:00;4;33;33;1;1203\n");

    appendJournal(path, {}); // nothing to add: the file stays as it is
    const Journal journal = readJournal(path);
    QCOMPARE(journal.entries, kSeriesEntries + next);
    QCOMPARE(journal.skipped, 0);
    // KAZOU serves to work out the place of the journal and is not created along the way.
    QCOMPARE(entriesOf(dir.path() + "/Eleves"), QStringList{"Journal"});
}

void TestJournal::appendAfterCut_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<Entries>("kept"); // what reads back of it

    const QByteArray whole = kJournalHead + kSeriesLines;
    const Entries first = kSeriesEntries.first(4);
    QTest::newRow("whole") << whole << kSeriesEntries;
    QTest::newRow("empty file") << QByteArray() << Entries{};
    QTest::newRow("cut in the header") << kJournalHead.left(12) << Entries{};
    QTest::newRow("cut after the header") << kJournalHead.chopped(1) << Entries{};
    // A kill can cut the last line anywhere: no cut of it ever reads back.
    const QByteArray last = kSeriesLines.sliced(kSeriesLines.lastIndexOf('\n', -2) + 1);
    const QByteArray earlier = whole.chopped(last.size());
    // The longest cut lacks just the LF. The line is 49 bytes with it, so the cuts run from 1 to
    // 48 bytes, and each leaves the first four entries.
    for (qsizetype length = 1; length < last.size(); ++length) {
        QTest::addRow("last line cut to %d bytes", int(length))
            << earlier + last.left(length) << first;
    }
    const QByteArray answeredLast = kGoodLine + '\n';
    // This line ends in a time, which the one above does not. It has 54 bytes before its LF, so
    // the cuts to 51, 52 and 53 bytes end in 2, 24 and 248, all plausible times that must not read
    // back.
    for (qsizetype length = 1; length < answeredLast.size(); ++length) {
        QTest::addRow("answered line cut to %d bytes", int(length))
            << whole + answeredLast.left(length) << kSeriesEntries;
    }
}

void TestJournal::appendAfterCut() {
    QFETCH(QByteArray, before);
    QFETCH(Entries, kept);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.path() + "/Zoe.csv";
    writeBytes(path, before);
    const Entries added{answered(stamp(2026, 3, 10, 9, 0, 4), 4, 33, "33", true, 1203),
                        unanswered(stamp(2026, 3, 10, 9, 1, 24), 4, 35)};
    // The first added line must not be glued to the cut one, or both would be lost.
    appendJournal(path, added);

    const QByteArray after = fileBytes(path);
    QVERIFY(after.startsWith(before)); // nothing earlier rewritten
    const Journal journal = readJournal(path);
    QCOMPARE(journal.entries, kept + added);
    // Another append after it reads back as well.
    appendJournal(path, added);
    QCOMPARE(readJournal(path).entries, kept + added + added);
}

void TestJournal::readMissing() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A journal that does not exist, here with its folder missing too, reads as an empty one and
    // is no error. A journal that exists but may not be read is an error, as refusedPermission
    // checks.
    const Journal journal = readJournal(dir.path() + "/Absent/Zoe.csv");
    QVERIFY(journal.entries.isEmpty());
    QCOMPARE(journal.skipped, 0);
}

void TestJournal::appendFailures_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("error");

    QTest::newRow("a folder where the file should be") << "Classe" << kAccessDenied;
    // Zoe is an ordinary file here, so no folder can be made or entered under that name.
    QTest::newRow("a file where the folder should be") << "Zoe/Marie.csv" << kAccessDenied;
}

void TestJournal::appendFailures() {
    QFETCH(QString, name);
    QFETCH(QString, error);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.path() + u'/';
    QVERIFY(QDir(folder).mkdir("Classe"));
    writeBytes(folder + "Zoe", "contenu");

    QCOMPARE(errorOf([&] { appendJournal(folder + name, kSeriesEntries); }), error);

    // A failed append leaves nothing behind: no new file, no change to the one in the way.
    QCOMPARE(entriesOf(folder), (QStringList{"Classe", "Zoe"}));
    QVERIFY(entriesOf(folder + "Classe").isEmpty());
    QCOMPARE(fileBytes(folder + "Zoe"), QByteArray("contenu"));
}

void TestJournal::appendRefusesWhatIsNoFile_data() {
    QTest::addColumn<QString>("inPlace"); // of the journal
    QTest::newRow("a link out of the folder") << "link";
    QTest::newRow("a dangling link") << "dangling";
    QTest::newRow("a FIFO") << "fifo";
}

// Nothing outside the journal's folder is written or made through its name, and nothing
// blocks: the append is refused, with what was there left as it was.
void TestJournal::appendRefusesWhatIsNoFile() {
    QFETCH(QString, inPlace);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString outside = dir.path() + "/Ailleurs/";
    QVERIFY(QDir().mkpath(outside));
    writeBytes(outside + "victime.txt", "à garder\n");
    QVERIFY(QDir().mkpath(dir.path() + "/Journal"));
    const QString path = dir.path() + "/Journal/Zoe.csv";
    // A relative link is resolved from the folder that holds it, so ../Ailleurs leads from Journal
    // to the folder beside it. The dangling link matters as well: opening it to create a file
    // would make absent.csv over there.
    if (inPlace == u"link")
        QVERIFY(QFile::link("../Ailleurs/victime.txt", path));
    else if (inPlace == u"dangling")
        QVERIFY(QFile::link("../Ailleurs/absent.csv", path));
    else
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);

    // Opening a FIFO for writing normally waits until someone reads from it. Nobody does here, so
    // a plain open would hang the test instead of failing it.
    QCOMPARE(errorOf([&] { appendJournal(path, kSeriesEntries); }), kAccessDenied);

    QCOMPARE(entriesOf(outside), QStringList{"victime.txt"});
    QCOMPARE(fileBytes(outside + "victime.txt"), QByteArray("à garder\n"));
    // The link must still be a link: putting a fresh file in its place would also count as
    // touching what was there.
    QCOMPARE(QFileInfo(path).isSymLink(), inPlace != u"fifo");
}

void TestJournal::appendOnFullDisk() {
    if (!isRoot())
        QSKIP("A full disk needs a small tmpfs, and only root may mount one here.");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString disk = dir.path() + "/disk";
    QVERIFY(QDir(dir.path()).mkdir("disk"));
    // It is declared after dir and so destroyed before it, while the folder it is mounted on still
    // exists.
    const SmallDisk small(disk);
    if (!small.isMounted())
        QSKIP(qPrintable("Could not mount a small tmpfs: " + small.why()));

    const QString path = disk + "/Zoe.csv";
    // The first append fits and gives the file something to lose when the next one fails.
    appendJournal(path, kSeriesEntries);
    const QByteArray before = fileBytes(path);
    // Far more than the disk holds: none of it stays, not even whole lines.
    const Entries tooMany(5000, kSeriesEntries.first());
    // 5000 lines of 55 bytes make 275000 bytes in one append. What was written before the disk
    // filled up must be taken back, so that the file is byte for byte what it was.
    QCOMPARE(errorOf([&] { appendJournal(path, tooMany); }), kDiskFull);
    QCOMPARE(fileBytes(path), before);

    // The room is given back: the same lines are appended once there is room for them.
    appendJournal(path, kSeriesEntries);
    QCOMPARE(readJournal(path).entries, kSeriesEntries + kSeriesEntries);
}

// Root ignores permissions, so as root the check runs in a copy of this program started as
// nobody; otherwise it runs here with the permissions taken away.
void TestJournal::refusedPermission_data() {
    QTest::addColumn<bool>("reading");
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<int>("fileMode");

    QTest::newRow("append, file may not be written") << false << true << 0755 << 0444;
    // The folder can be entered and listed, but no file can be made in it. There is no file in
    // this row, so its mode of 0 is not applied.
    QTest::newRow("append, folder may not be written") << false << false << 0555 << 0;
    QTest::newRow("read, file may not be read") << true << true << 0755 << 0000;
}

void TestJournal::refusedPermission() {
    QFETCH(bool, reading);
    QFETCH(bool, fileExists);
    QFETCH(int, folderMode);
    QFETCH(int, fileMode);

    // False means that the check does not go on in this process. The text is the name of this
    // slot, so rename the two together.
    if (!Unprivileged::runsHere("refusedPermission"))
        return;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.path() + "/Journal";
    QVERIFY(QDir(dir.path()).mkdir("Journal"));
    const QString path = folder + "/Zoe.csv";
    const QByteArray before = kJournalHead + kSeriesLines;
    if (fileExists)
        writeBytes(path, before);
    const QByteArray folderName = QFile::encodeName(folder);
    const QByteArray pathName = QFile::encodeName(path);

    // The file is written before this, while the folder still allows it. Both folder modes keep
    // the right to enter, so the file's own mode can be changed afterwards.
    QCOMPARE(::chmod(folderName.constData(), folderMode), 0);
    if (fileExists)
        QCOMPARE(::chmod(pathName.constData(), fileMode), 0);
    // The error is kept and compared after the rights are restored. QCOMPARE leaves the function
    // when it fails, so comparing here could leave a folder that the temporary directory cannot
    // empty.
    const QString error = reading ? errorOf([&] { readJournal(path); })
                                  : errorOf([&] { appendJournal(path, kSeriesEntries); });
    ::chmod(folderName.constData(), 0755);
    ::chmod(pathName.constData(), 0644);
    QCOMPARE(error, kAccessDenied);
    QCOMPARE(entriesOf(folder), fileExists ? QStringList{"Zoe.csv"} : QStringList{});
    // A refused read or append leaves the bytes alone; they can be compared now that the file is
    // readable again.
    if (fileExists)
        QCOMPARE(fileBytes(path), before);
}

// The tests need no display, so this main sets up a core application without a GUI. The moc file
// is included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestJournal)
#include "tst_journalfile.moc"
