// SPDX-License-Identifier: GPL-3.0-or-later
// What the teacher writes of her class beside the pupils' files: the class's name, hers and the
// school year in classe.conf, replaced whole; her words for the parents in mots.csv, appended.

#include "classsettings.h"
#include "datafiles.h"
#include "errors.h"
#include "teacherwords.h"

#include <QtTest>
#include <sys/stat.h>

namespace {
// Relative to the current directory, so the tests that write files declare a WorkingFolder first.
// The files themselves go to Eleves/Suivi, beside KAZOU and not inside it.
const QString kData = QStringLiteral("./Eleves/KAZOU/");

// The defaults let a row name just the fields it expects to be filled; the others are compared as
// empty.
ClassSettings settingsOf(const QString& name, const QString& teacher = {},
                         const QString& year = {}) {
    return {name, teacher, year};
}

TeacherWord wordAt(int minute, const QString& pupil, const QString& text) {
    return {JournalStamp::fromDateTime(QDate(2027, 1, 5), 9, minute, 0), pupil, text};
}
} // namespace

// Qt Test runs each _data slot before the slot of the same name, then that slot once per row. The
// two are tied by name, and so are the columns: the strings given to addColumn must match the
// QFETCH variables and the QTEST names.
class TestTeacherFiles : public QObject {
    Q_OBJECT

private slots:
    void settingsRoundTrip_data();
    void settingsRoundTrip();
    void settingsFileText();
    void hostileSettings_data();
    void hostileSettings();
    void settingsNeverThrowOnRead();
    void settingsReplacedWhole();
    void settingsRefuseALink();
    void schoolYears_data();
    void schoolYears();

    void wordsRoundTrip_data();
    void wordsRoundTrip();
    void lastWordWins();
    void cutWordIsNoWord();
    void wordsThatDoNotRead_data();
    void wordsThatDoNotRead();
    void wordsRefuseALink();
};

void TestTeacherFiles::settingsRoundTrip_data() {
    QTest::addColumn<ClassSettings>("settings");
    QTest::newRow("all three") << settingsOf(u"CP de Mme Martin"_qs, u"Mme Martin"_qs,
                                             u"2026-2027"_qs);
    QTest::newRow("name alone") << ClassSettings{u"CE1 B"_qs, {}, {}};
    QTest::newRow("none") << ClassSettings{};
    QTest::newRow("markup and places kept as text")
        << ClassSettings{u"<b>CP</b> %1 & %2"_qs, u"Mme <i>Durand</i> %1"_qs, {}};
    // The value keeps its own equals sign and hash: the first '=' of the line ends the key, and a
    // '#' inside a value starts no comment.
    QTest::newRow("equals signs and a hash")
        << settingsOf(u"a=b # c"_qs, u"#1"_qs, u"2030-2031"_qs);
}

void TestTeacherFiles::settingsRoundTrip() {
    QFETCH(ClassSettings, settings);
    WorkingFolder folder;
    const QString path = classSettingsPath(kData);
    QCOMPARE(path, u"./Eleves/Suivi/classe.conf"_qs);
    writeClassSettings(path, settings);
    QCOMPARE(readClassSettings(path), settings);
}

void TestTeacherFiles::settingsFileText() {
    // The literal is broken after \xa9 because a hexadecimal escape takes every hex digit that
    // follows, and the 'e' of "es" is one. Joining the two halves would change the bytes.
    QCOMPARE(classSettingsText({u"CP de Mme Martin"_qs, u"Mme Martin"_qs, u"2026-2027"_qs}),
             QByteArray("# Constellation : la classe, en t\xc3\xaate des pages imprim\xc3\xa9"
                        "es\nclasse=CP de Mme Martin\nenseignant=Mme Martin\nannee=2026-2027\n"));
}

// Raw bytes against what the parser makes of them. No row expects an error: what cannot be used is
// dropped, cut or replaced, and the other fields stay empty.
void TestTeacherFiles::hostileSettings_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<ClassSettings>("settings");
    // The longest value kept, 80 UTF-16 units; the "too long" row gives 500 and gets these 80
    // back.
    const QString eighty(80, u'x');
    QTest::newRow("empty") << QByteArray() << ClassSettings{};
    QTest::newRow("unknown keys, a path among them")
        << QByteArray("dossier=/etc\nexport=/tmp/x.pdf\nclasse=CP\n") << settingsOf(u"CP"_qs);
    QTest::newRow("first of a key wins")
        << QByteArray("classe=A\nclasse=B\n") << settingsOf(u"A"_qs);
    // The ends are trimmed, the two blanks inside become one, and the CR before the line feed is
    // not part of the value.
    QTest::newRow("blanks around the key, CR LF")
        << QByteArray(" classe =  CP  A \r\nenseignant=M. Li\r\n")
        << settingsOf(u"CP A"_qs, u"M. Li"_qs);
    // A run gives one space: \x01, \x02 and the tab between CP and B become a single blank. The
    // escape character goes too, but the printable "[31m" after it stays as text.
    QTest::newRow("control characters and tabs become spaces")
        << QByteArray("classe=CP\x01\x02\tB\x1b[31m\n") << settingsOf(u"CP B [31m"_qs);
    // The three bytes e2 80 ae are one invisible character, U+202E, which would reverse the
    // display of what follows; it becomes a space as control characters do.
    QTest::newRow("a right-to-left override") << QByteArray("classe=CP\xe2\x80\xae"
                                                            "A\n")
                                              << settingsOf(u"CP A"_qs);
    // The length must be given, since the constructor would otherwise stop at the NUL: 7 bytes for
    // "classe=", then C, NUL, P and the line feed make 11.
    QTest::newRow("NUL bytes") << QByteArray("classe=C\0P\n", 11) << settingsOf(u"C P"_qs);
    QTest::newRow("too long, cut") << "classe=" + QByteArray(500, 'x') + '\n' << settingsOf(eighty);
    // Each byte that does not decode gives one replacement character, hence two before CP; the
    // line is kept.
    QTest::newRow("not UTF-8") << QByteArray("classe=\xff\xfe"
                                             "CP\n")
                               << settingsOf(u"\ufffd\ufffdCP"_qs);
    QTest::newRow("no line end") << QByteArray("annee=2026-2027")
                                 << ClassSettings{{}, {}, u"2026-2027"_qs};
    // The line is well formed but the years do not follow each other, so the year is left empty,
    // as if it were not there.
    QTest::newRow("no year") << QByteArray("annee=2026-2028\n") << ClassSettings{};
    QTest::newRow("byte-order mark") << QByteArray("\xef\xbb\xbf"
                                                   "classe=CP\n")
                                     << settingsOf(u"CP"_qs);
    QTest::newRow("no key") << QByteArray("=CP\nclasse\n") << ClassSettings{};
    QTest::newRow("comment") << QByteArray("#classe=CP\n") << ClassSettings{};
    // The key starts at byte 5000, past the 4096 read. The limit holds in the parser itself, since
    // these rows go through no file.
    QTest::newRow("beyond its first 4 KiB") << QByteArray(5000, '\n') + "classe=CP\n"
                                            << ClassSettings{};
    // The emoji is two UTF-16 units, the 80th and the 81st. A plain cut at 80 would keep half of
    // it, an invalid lone surrogate, so the cut falls back to 79.
    QTest::newRow("a line break in a surrogate pair's place")
        << "classe=" + QByteArray(79, 'x') + "\xf0\x9f\x98\x80\n"
        << settingsOf(QString(79, u'x'));
}

void TestTeacherFiles::hostileSettings() {
    QFETCH(QByteArray, bytes);
    QTEST(parseClassSettings(bytes), "settings");
}

// Whatever stands at the path, reading gives empty settings and no exception. Each obstacle is
// removed before the next is put in its place.
void TestTeacherFiles::settingsNeverThrowOnRead() {
    WorkingFolder folder;
    const QString path = classSettingsPath(kData);
    QCOMPARE(readClassSettings(path), ClassSettings{}); // missing
    // This also makes Eleves/Suivi, which outlives the rmdir below and which the link and the FIFO
    // need.
    QVERIFY(QDir().mkpath(path));                       // a folder in its place
    QCOMPARE(readClassSettings(path), ClassSettings{});
    QVERIFY(QDir().rmdir(path));
    QVERIFY(QFile::link(u"nowhere"_qs, path)); // a dangling link
    QCOMPARE(readClassSettings(path), ClassSettings{});
    QVERIFY(QFile::remove(path));
    // A plain blocking open of a FIFO waits until someone opens it for writing; nobody does here,
    // so a reader that waited would hang the test.
    QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0); // never waits for a writer
    QCOMPARE(readClassSettings(path), ClassSettings{});
}

void TestTeacherFiles::settingsReplacedWhole() {
    WorkingFolder folder;
    const QString path = classSettingsPath(kData);
    writeClassSettings(path, {u"CP"_qs, u"Mme Martin"_qs, u"2026-2027"_qs});
    // The teacher and the year are empty this time: a save that merged with the old file would
    // bring back Mme Martin and 2026-2027.
    writeClassSettings(path, {u"CE1"_qs, {}, {}});
    // Nothing of the first is left, and nothing else is in the folder.
    QCOMPARE(readClassSettings(path), (ClassSettings{u"CE1"_qs, {}, {}}));
    // Hidden entries are listed as well, so that a temporary file left by the save would show,
    // even under a name starting with a dot.
    QCOMPARE(
        QDir(u"Eleves/Suivi"_qs).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList{u"classe.conf"_qs});
}

void TestTeacherFiles::settingsRefuseALink() {
    WorkingFolder folder;
    const QString path = classSettingsPath(kData);
    QVERIFY(QDir().mkpath(u"Eleves/Suivi"_qs));
    writeBytes(u"elsewhere"_qs, "x\n");
    // The target is absolute because a relative one would be looked up from the link's own folder,
    // Eleves/Suivi.
    QVERIFY(QFile::link(folder.path() + u"/elsewhere"_qs, path));
    QVERIFY_THROWS_EXCEPTION(AppError, writeClassSettings(path, {u"CP"_qs, {}, {}}));
    // The exception is not enough: the file behind the link must also be untouched, neither
    // emptied nor replaced.
    QCOMPARE(fileBytes(u"elsewhere"_qs), QByteArray("x\n"));
}

void TestTeacherFiles::schoolYears_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("year");
    QTest::newRow("one") << u"2026-2027"_qs << true;
    QTest::newRow("same year") << u"2026-2026"_qs << false;
    QTest::newRow("backwards") << u"2027-2026"_qs << false;
    QTest::newRow("short") << u"26-27"_qs << false;
    QTest::newRow("slash") << u"2026/2027"_qs << false;
    QTest::newRow("blank after") << u"2026-2027 "_qs << false;
    // QChar::isDigit() accepts these digits, so a check built on it would let them through; a year
    // is written in ASCII digits.
    QTest::newRow("Arabic-Indic digits") << u"٢٠٢٦-٢٠٢٧"_qs << false;
}

void TestTeacherFiles::schoolYears() {
    QFETCH(QString, text);
    QTEST(isSchoolYear(text), "year");
}

void TestTeacherFiles::wordsRoundTrip_data() {
    QTest::addColumn<QString>("pupil");
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << u"Zoé"_qs << u"Bravo pour ce trimestre !"_qs;
    QTest::newRow("two lines") << u"Zoé"_qs << u"Bravo.\nContinuez ainsi."_qs;
    QTest::newRow("separators and quotes") << u"Lé;a \"B\""_qs << u"a;b \"c\" ; d"_qs;
    // In the file's text this is a backslash followed by the letter n. It must not come back as a
    // line break, so backslashes have to be escaped along with the breaks.
    QTest::newRow("backslashes") << u"Zoé"_qs << u"C:\\n n'est pas un saut \\ de ligne"_qs;
    QTest::newRow("markup and places") << u"<b>Zoé</b> %1"_qs << u"<i>très</i> bien %1 %2"_qs;
    QTest::newRow("a name holding a line break") << u"Zo\né"_qs << u"Bien."_qs;
}

// The first append also writes the header. Two line feeds in all, even for the rows whose name or
// text holds a break, show that breaks are escaped on disk.
void TestTeacherFiles::wordsRoundTrip() {
    QFETCH(QString, pupil);
    QFETCH(QString, text);
    WorkingFolder folder;
    const QString path = teacherWordsPath(kData);
    QCOMPARE(path, u"./Eleves/Suivi/mots.csv"_qs);
    appendTeacherWord(path, wordAt(1, pupil, text));
    const QByteArray bytes = fileBytes(path);
    // One line of the file, after the header.
    QCOMPARE(bytes.count('\n'), 2);
    QVERIFY(bytes.startsWith("date;\xc3\xa9l\xc3\xa8ve;mot\n2027-01-05 09:01:00;"));
    QCOMPARE(parseTeacherWords(bytes), QList<TeacherWord>{wordAt(1, pupil, text)});
}

// The file is only appended to, so a pupil's current word is her latest line, trimmed: "  Second
// mot.\n\n" reads as "Second mot." A blank latest word removes the pupil from the result, and Anna
// is absent from what is expected.
void TestTeacherFiles::lastWordWins() {
    WorkingFolder folder;
    const QString path = teacherWordsPath(kData);
    appendTeacherWord(path, wordAt(1, u"Zoé"_qs, u"Premier mot."_qs));
    appendTeacherWord(path, wordAt(2, u"Léo"_qs, u"Bien."_qs));
    appendTeacherWord(path, wordAt(3, u"Zoé"_qs, u"  Second mot.\n\n"_qs));
    appendTeacherWord(path, wordAt(4, u"Anna"_qs, u"Un mot."_qs));
    appendTeacherWord(path, wordAt(5, u"Anna"_qs, u" "_qs)); // taken back
    const QHash<QString, QString> expected{{u"Zoé"_qs, u"Second mot."_qs},
                                           {u"Léo"_qs, u"Bien."_qs}};
    QCOMPARE(readLastWords(path), expected);
    QCOMPARE(readLastWords(u"./Eleves/Suivi/none.csv"_qs), (QHash<QString, QString>{}));
    // A word longer than the frame holds is cut to it.
    appendTeacherWord(path, wordAt(6, u"Léo"_qs, QString(900, u'a')));
    QCOMPARE(readLastWords(path).value(u"Léo"_qs), QString(kMostWordChars, u'a'));
}

void TestTeacherFiles::cutWordIsNoWord() {
    WorkingFolder folder;
    const QString path = teacherWordsPath(kData);
    QVERIFY(QDir().mkpath(u"Eleves/Suivi"_qs));
    // Cut by a kill inside "pas": without its mark it would read as "Ne lit pa".
    const QByteArray whole = teacherWordLine(wordAt(1, u"Zoé"_qs, u"Ne lit pas encore"_qs));
    writeBytes(path, kTeacherWordsHeader.toByteArray() + '\n' + whole.first(whole.indexOf("s e")));
    QCOMPARE(readLastWords(path), (QHash<QString, QString>{}));
    appendTeacherWord(path, wordAt(2, u"Léo"_qs, u"Lit bien."_qs));
    // Zoé's cut word is none, though another pupil's follows it.
    QCOMPARE(readLastWords(path), (QHash<QString, QString>{{u"Léo"_qs, u"Lit bien."_qs}}));
    // The append finds the last line unfinished and closes it with "#" and a line feed before
    // adding its own. Without that, Léo's line would be glued to Zoé's.
    QVERIFY(
        fileBytes(path).endsWith("pa#\n" + teacherWordLine(wordAt(2, u"Léo"_qs, u"Lit bien."_qs))));
}

void TestTeacherFiles::wordsThatDoNotRead_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("words");
    const QByteArray head = kTeacherWordsHeader.toByteArray() + '\n';
    const QByteArray good = "2027-01-05 09:42:05;Zo;\"Bien\"\n";
    QTest::newRow("good") << head + good << 1;
    QTest::newRow("empty") << QByteArray() << 0;
    QTest::newRow("two fields") << head + "2027-01-05 09:42:05;\"Zo\"\n" << 0;
    QTest::newRow("four fields") << head + "2027-01-05 09:42:05;Zo;a;\"b\"\n" << 0;
    QTest::newRow("no day") << head + "2027-02-30 09:42:05;Zo;\"Bien\"\n" << 0;
    QTest::newRow("no name") << head + "2027-01-05 09:42:05;;\"Bien\"\n" << 0;
    // An open quote ends with its line and does not swallow the next one: the good line after it
    // still counts.
    QTest::newRow("quote left open") << head + "2027-01-05 09:42:05;Zo;\"Bien\n" + good << 1;
    QTest::newRow("cut mark") << head + "2027-01-05 09:42:05;Zo;\"Bi#\n" + good << 1;
    // The quoted word is whole here, yet the mark after it is enough to discard the line.
    QTest::newRow("cut after the word") << head + "2027-01-05 09:42:05;Zo;\"Bien\"#\n" << 0;
    QTest::newRow("word not quoted") << head + "2027-01-05 09:42:05;Zo;Bien\n" << 0;
    QTest::newRow("NUL bytes") << head + QByteArray("\0\0\0\n", 4) + good << 1;
    // Just the line feed is missing from the second copy, and it does not count: a line without
    // its end may have been cut. The settings parser, in contrast, accepts a last line without
    // one.
    QTest::newRow("last line cut") << head + good + good.chopped(1) << 1;
}

void TestTeacherFiles::wordsThatDoNotRead() {
    QFETCH(QByteArray, bytes);
    // QTEST needs the exact type of the column, int, whereas size() returns a qsizetype.
    QTEST(static_cast<int>(parseTeacherWords(bytes).size()), "words");
}

void TestTeacherFiles::wordsRefuseALink() {
    WorkingFolder folder;
    const QString path = teacherWordsPath(kData);
    QVERIFY(QDir().mkpath(u"Eleves/Suivi"_qs));
    writeBytes(u"elsewhere"_qs, "x\n");
    QVERIFY(QFile::link(folder.path() + u"/elsewhere"_qs, path));
    QVERIFY_THROWS_EXCEPTION(AppError, appendTeacherWord(path, wordAt(1, u"Zoé"_qs, u"a"_qs)));
    QCOMPARE(fileBytes(u"elsewhere"_qs), QByteArray("x\n"));
}

// No application object is created; these tests need no event loop.
QTEST_APPLESS_MAIN(TestTeacherFiles)
#include "tst_teacherfiles.moc"
