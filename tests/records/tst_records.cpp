// SPDX-License-Identifier: GPL-3.0-or-later
// The name rules, without a window: player names, presence lines, the data folder listing and
// French order.

#include "datafolder.h"
#include "frenchorder.h"
#include "playername.h"
#include "presence.h"
#include "windowsskip.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <random>

namespace {

// Checks which names a pupil may have, how they map to files, how a presence line is written and
// read back, and how names are listed, sorted and completed. Most tests are tables of rows run
// through one function. The existence tests share one temporary folder, filled once by
// initTestCase before the others run and only read after that; the listing tests make folders of
// their own. Sorting is checked twice, against orders written by hand and against QCollator.
QString utf8(const char* bytes) {
    return QString::fromUtf8(bytes);
}

// The target comes first and need not exist, which is how the dangling links are made. A failure
// here is recorded but returns only from this helper, so the calling test goes on.
void createSymLink(const QString& target, const QString& link) {
    QVERIFY2(QFile::link(target, link), qPrintable(link));
}

} // namespace

class TestRecords : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void validPlayerName_data();
    void validPlayerName();
    void presenceLineReadsBack_data();
    void presenceLineReadsBack();
    void windowsNames_data();
    void windowsNames();
    void playerFile_data();
    void playerFile();
    void entry_data();
    void entry();

    void listing();
    void listingOfMissingFolder();
    void sortFrench_data();
    void sortFrench();
    void sortFrenchAsCollator_data();
    void sortFrenchAsCollator();
    void sortOfCaseTwinsIgnoresInputOrder();
    void completion_data();
    void completion();

private:
    // Every kind of entry a data folder can hold, for the existence tests.
    QTemporaryDir entries;
    // Ends with a slash, so a name can be added to it directly.
    QString entriesFolder;
};

// Qt Test calls this once before the other tests. It makes a file with content, an empty file, two
// folders, a file inside one of them, and links to a file, to a folder and to nothing.
void TestRecords::initTestCase() {
    QVERIFY(entries.isValid());
    entriesFolder = entries.path() + u'/';
    const QString f = entriesFolder;
    QFile marie(f + "Marie");
    QVERIFY(marie.open(QIODevice::WriteOnly));
    QVERIFY(marie.write("Niveau atteint\n1\n") > 0);
    marie.close();
    QFile empty(f + "vide");
    // Opening for writing is enough to create the file; it stays at zero bytes.
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    QVERIFY(QDir(f).mkpath("Classe"));
    QVERIFY(QDir(f).mkpath("sub"));
    // This file really exists, so when "sub/Marie" is refused as a player it is because of the
    // slash, not because nothing is there.
    QFile nested(f + "sub/Marie");
    QVERIFY(nested.open(QIODevice::WriteOnly));
    nested.close();
    createSymLink(f + "Marie", f + "alias");
    createSymLink(f + "Classe", f + "dossier");
    // "parti" is never created, so this link leads nowhere.
    createSymLink(f + "parti", f + "fantome");
}

// ---- Player names

void TestRecords::validPlayerName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");

    QTest::newRow("empty") << "" << false;
    QTest::newRow("slash") << "/" << false;
    QTest::newRow("a/b") << "a/b" << false;
    QTest::newRow("trailing slash") << "Marie/" << false;
    QTest::newRow(".") << "." << false;
    QTest::newRow("..") << ".." << false;
    // Built with QChar(0) because a NUL inside a plain literal would end the text at "Ma".
    QTest::newRow("NUL inside") << QStringLiteral("Ma") + QChar(0) + QStringLiteral("rie") << false;
    QTest::newRow("NUL alone") << QString(QChar(0)) << false;
    // Only one dot or two have a meaning of their own; three make an ordinary name.
    QTest::newRow("...") << "..." << true;
    QTest::newRow(".Marie") << ".Marie" << true;
    QTest::newRow("one blank") << " " << true;
    QTest::newRow("two blanks") << "  " << true;
    QTest::newRow("null") << "null" << true;
    QTest::newRow("Marie") << "Marie" << true;
    QTest::newRow("non-ASCII") << utf8("Zo\xc3\xa9 L\xc3\xa9"
                                       "a \xe7\x8e\xb2")
                               << true;
    // Accepted here although Windows forbids it: that rule is kept apart, in windowsNameFault.
    QTest::newRow("backslash") << "a\\b" << true;
}

// Each name is also put through presencePath, which replaces the last folder, KAZOU, with
// Presence, and gives an empty path for a refused name.
void TestRecords::validPlayerName() {
    QFETCH(QString, name);
    QFETCH(bool, valid);
    QCOMPARE(isValidPlayerName(name), valid);
    // A presence file is named only by a name the registry takes.
    QCOMPARE(presencePath(QStringLiteral("./Eleves/KAZOU/"), name),
             valid ? QStringLiteral("./Eleves/Presence/") + name : QString());
}

void TestRecords::presenceLineReadsBack_data() {
    QTest::addColumn<QString>("computer");
    QTest::addColumn<QDateTime>("takenAt");
    QTest::addColumn<QString>("boot");
    const QDate day(2026, 12, 16);
    const QString boot = QStringLiteral("b369801e-7349-4b4e-b8d7-8c68ced34ff0");
    // Each of the four cases runs twice, without a boot and with one, which makes eight rows.
    for (const QString& withBoot : {QString(), boot}) {
        const char* kind = withBoot.isEmpty() ? "no boot" : "a boot";
        QTest::addRow("local time, %s", kind)
            << "SALLE-3" << QDateTime(day, QTime(9, 42, 7)) << withBoot;
        // 09:42:07 at five hours behind UTC is 14:42:07 UTC. QDateTime compares moments, so the
        // line may give the time back in another zone and still be equal.
        QTest::addRow("another offset, %s", kind)
            << "SALLE-3" << QDateTime(day, QTime(9, 42, 7), Qt::OffsetFromUTC, -5 * 3600)
            << withBoot;
        // The semicolon in the computer's name must not be taken for the end of the field.
        QTest::addRow("separator in the name, %s", kind)
            << "salle;3" << QDateTime(day, QTime(23, 59, 59)) << withBoot;
        QTest::addRow("not ASCII, %s", kind)
            << utf8("Ordinateur de Zo\xc3\xa9") << QDateTime(day, QTime(0, 0)) << withBoot;
    }
}

// One line that gives back the computer, the process, the moment, whatever the time zone, and
// the boot; a line of an earlier version names no boot.
void TestRecords::presenceLineReadsBack() {
    QFETCH(QString, computer);
    QFETCH(QDateTime, takenAt);
    QFETCH(QString, boot);
    const QByteArray line = presenceLine({computer, 31337, takenAt, boot});
    // One line end in all, and it is the last byte: together the two checks rule out a break
    // inside the line.
    QCOMPARE(line.count('\n'), 1);
    QVERIFY(line.endsWith('\n'));
    const std::optional<PresenceStamp> read = parsePresence(line);
    // Stops the test when the line does not read, since the optional is dereferenced just below.
    QVERIFY(read.has_value());
    QCOMPARE(read->computer, computer);
    QCOMPARE(read->pid, 31337);
    QCOMPARE(read->takenAt, takenAt);
    QCOMPARE(read->boot, boot);
}

// The expected value is the message itself, and an empty one means that Windows accepts the name.
void TestRecords::windowsNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("fault");
    // The %1 takes the character at fault; in the device message below it takes the device's name
    // as typed.
    const QString sign =
        QStringLiteral("« %1 » n'est pas permis dans un nom de fichier de Windows");
    const QString end =
        QStringLiteral("un nom de fichier de Windows ne finit ni par un point ni par une espace");
    const QString device = QStringLiteral("« %1 » est le nom d'un périphérique sous Windows");
    QTest::newRow("plain") << QStringLiteral("Zoé") << QString();
    QTest::newRow("blanks inside and before") << QStringLiteral(" Jean Paul") << QString();
    QTest::newRow("dots inside") << QStringLiteral("J.-Pierre") << QString();
    QTest::newRow("a dot before") << QStringLiteral(".Léo") << QString();
    // A port has a single digit, so COM1 is a device and COM10 is not.
    QTest::newRow("ten for a port") << QStringLiteral("COM10") << QString();
    // The name has to be the device's as a whole: "Connor" only begins with "Con".
    QTest::newRow("a device's name in a longer one") << QStringLiteral("Connor") << QString();
    QTest::newRow("null") << QStringLiteral("null") << QString();
    // One row for each forbidden sign, placed between two letters so that no rule about the end of
    // a name can apply.
    for (const char* c : {"\\", ":", "*", "?", "\"", "<", ">", "|"})
        QTest::addRow("%s", c) << QStringLiteral("a%1b").arg(QLatin1String(c))
                               << sign.arg(QLatin1String(c));
    QTest::newRow("a tab") << QStringLiteral("a\tb")
                           << QStringLiteral("un caractère de contrôle n'est pas permis dans un "
                                             "nom de fichier de Windows");
    QTest::newRow("a trailing dot") << QStringLiteral("Léa.") << end;
    QTest::newRow("a trailing blank") << QStringLiteral("Léa ") << end;
    QTest::newRow("CON") << QStringLiteral("CON") << device.arg(QStringLiteral("CON"));
    // Case does not matter for the match, but the message repeats the name as it was typed.
    QTest::newRow("prn in lower case")
        << QStringLiteral("prn") << device.arg(QStringLiteral("prn"));
    QTest::newRow("AUX") << QStringLiteral("AUX") << device.arg(QStringLiteral("AUX"));
    QTest::newRow("Nul") << QStringLiteral("Nul") << device.arg(QStringLiteral("Nul"));
    QTest::newRow("COM1") << QStringLiteral("COM1") << device.arg(QStringLiteral("COM1"));
    QTest::newRow("com9") << QStringLiteral("com9") << device.arg(QStringLiteral("com9"));
    QTest::newRow("LPT5") << QStringLiteral("LPT5") << device.arg(QStringLiteral("LPT5"));
    // The part before the dot is what counts, and the message names only that part, LPT1.
    QTest::newRow("a device with an extension")
        << QStringLiteral("LPT1.txt") << device.arg(QStringLiteral("LPT1"));
}

void TestRecords::windowsNames() {
    QFETCH(QString, name);
    QFETCH(QString, fault);
    QCOMPARE(windowsNameFault(name), fault);
}

// A player is a regular file, reached directly or through a link. What the link leads to decides:
// "alias" counts, "dossier" and "fantome" do not.
void TestRecords::playerFile_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("player");

    QTest::newRow("regular file") << "Marie" << true;
    QTest::newRow("empty file") << "vide" << true;
    QTest::newRow("link to a file") << "alias" << true;
    QTest::newRow("folder") << "Classe" << false;
    QTest::newRow("link to a folder") << "dossier" << false;
    QTest::newRow("dangling link") << "fantome" << false;
    QTest::newRow("missing") << "Personne" << false;
    // The name must match to the letter, even though only the case differs from the file Marie.
    QTest::newRow("other case") << "marie" << false;
    QTest::newRow("file in a sub-folder") << "sub/Marie" << false;
    QTest::newRow("..") << ".." << false;
    QTest::newRow(".") << "." << false;
    QTest::newRow("empty name") << "" << false;
}

void TestRecords::playerFile() {
    // The rows to skip are picked by their tags: "other case", and the three that contain "link".
    // Renaming a tag therefore changes what runs on Windows.
    if (QTest::currentDataTag() == QByteArrayView("other case") ||
        QByteArrayView(QTest::currentDataTag()).contains("link"))
        SKIP_ON_WINDOWS("links and case-sensitive names");
    QFETCH(QString, name);
    QFETCH(bool, player);
    QCOMPARE(playerFileExists(entriesFolder, name), player);
}

// Here the question is whether the name is taken at all, so folders count too, unlike in
// playerFile.
void TestRecords::entry_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("exists");

    QTest::newRow("regular file") << "Marie" << true;
    QTest::newRow("link to a file") << "alias" << true;
    QTest::newRow("folder") << "Classe" << true;
    QTest::newRow("link to a folder") << "dossier" << true;
    // The link itself takes the name although it leads nowhere. A plain QFile::exists follows
    // links and would answer no.
    QTest::newRow("dangling link") << "fantome" << true;
    QTest::newRow("missing") << "Personne" << false;
    QTest::newRow("other case") << "marie" << false;
}

void TestRecords::entry() {
    if (QTest::currentDataTag() == QByteArrayView("other case"))
        SKIP_ON_WINDOWS("case-sensitive names");
    QFETCH(QString, name);
    QFETCH(bool, exists);
    QCOMPARE(entryExists(entriesFolder, name), exists);
}

// ---- Data folder listing

void TestRecords::listing() {
    // The whole test is skipped, because its expected lists contain the links and the name made of
    // two blanks.
    SKIP_ON_WINDOWS("links and a name of spaces");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString f = dir.path() + u'/';
    // Created in no particular order, so a sorted result cannot come from the order of creation.
    // Each file is closed when its QFile goes out of scope.
    for (const char* name : {"bob", "Alice", "charlie", "Bea", ".cache", "alias-target", "  "}) {
        QFile file(f + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QVERIFY(QDir(f).mkpath("sub"));
    QVERIFY(QDir(f).mkpath(".cachee"));
    // A link is listed by what it leads to: "alias" among the players, "lien" among the folders,
    // and "fantome" in neither list.
    createSymLink(f + "alias-target", f + "alias");
    createSymLink(f + "sub", f + "lien");
    createSymLink(f + "parti", f + "fantome");

    const FolderListing listing = listDataFolder(f);
    // The players come back already in French order, with hidden files such as ".cache" among
    // them.
    const QStringList players{"  ",    ".cache", "alias", "alias-target",
                              "Alice", "Bea",    "bob",   "charlie"};
    QCOMPARE(listing.players, players);
    // The order of the folders is not part of what is checked, so a copy is sorted before
    // comparing. "." and ".." are expected in it.
    QStringList folders = listing.folders;
    folders.sort();
    QCOMPARE(folders, (QStringList{".", "..", ".cachee", "lien", "sub"}));
}

// A folder that does not exist gives two empty lists rather than an error, and not even "." or
// ".." is listed.
void TestRecords::listingOfMissingFolder() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const FolderListing listing = listDataFolder(dir.path() + "/Eleves/KAZOU/");
    QVERIFY(listing.players.isEmpty());
    QVERIFY(listing.folders.isEmpty());
}

void TestRecords::sortFrench_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("sorted");

    QTest::newRow("empty") << QStringList{} << QStringList{};
    QTest::newRow("case ignored") << QStringList{"bob", "Alice", "charlie", "Bea", "alain"}
                                  << QStringList{"alain", "Alice", "Bea", "bob", "charlie"};
    QTest::newRow("capitals do not come first") << QStringList{"zoe", "Yann", "xavier", "WALID"}
                                                << QStringList{"WALID", "xavier", "Yann", "zoe"};
    QTest::newRow("prefix first") << QStringList{"Annabelle", "anna", "Ann"}
                                  << QStringList{"Ann", "anna", "Annabelle"};
    // Blanks come before digits and digits before letters. Digits are compared one by one, not as
    // numbers, so "10" comes before "2b".
    QTest::newRow("blanks and digits")
        << QStringList{"b", "2b", " a", "10"} << QStringList{" a", "10", "2b", "b"};
    // Base letters decide first: Éloi, émile and eva are ordered by l, m and v, as if no letter
    // had an accent or a capital.
    QTest::newRow("accents and case count last")
        << QStringList{utf8("Zo\xc3\xa9"), "eva", utf8("\xc3\xa9mile"), "Adam", utf8("\xc3\x89loi")}
        << QStringList{"Adam", utf8("\xc3\x89loi"), utf8("\xc3\xa9mile"), "eva",
                       utf8("Zo\xc3\xa9")};
    // Östen counts as "Osten", so it follows Olga because s comes after l, and stays before Paul.
    QTest::newRow("O with diaeresis among the O")
        << QStringList{utf8("Zo\xc3\xa9"), utf8("\xc3\x96sten"), "Olga", "Paul"}
        << QStringList{"Olga", utf8("\xc3\x96sten"), "Paul", utf8("Zo\xc3\xa9")};
    // The accent only separates names that are otherwise equal: Lea, then Léa, and both before Leo
    // because a comes before o.
    QTest::newRow("names equal but for an accent") << QStringList{utf8("L\xc3\xa9"
                                                                       "a"),
                                                                  "Lea", "Leo"}
                                                   << QStringList{"Lea",
                                                                  utf8("L\xc3\xa9"
                                                                       "a"),
                                                                  "Leo"};
}

// The leading :: in the call is needed, because inside the class the plain name means this test
// and not the function it checks.
void TestRecords::sortFrench() {
    QFETCH(QStringList, names);
    QFETCH(QStringList, sorted);
    // The order a French teacher expects, whatever the machine's language: Swedish would put
    // the accented letters after "z".
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
    ::sortFrench(names);
    // Put back before the comparison, since a failed QCOMPARE returns at once and would leave
    // Swedish as the default for the tests that follow.
    QLocale::setDefault(previous);
    QCOMPARE(names, sorted);
}

// There is no column of expected results: the test works them out with QCollator.
void TestRecords::sortFrenchAsCollator_data() {
    QTest::addColumn<QStringList>("names");
    // Splits one text at each "|", which keeps the rows short but means that no name here can
    // contain that sign.
    const auto names = [](const char* text) { return QString::fromUtf8(text).split(u'|'); };

    // The last two names are a single blank and a single hyphen, so names made of signs alone are
    // covered as well.
    QTest::newRow("blanks and signs") << names("a b|a-b|a_b|a'b|a.b|a,b|ab|a|a1|A b|a B| |-");
    QTest::newRow("accents after the letters") << names("cote|côte|coté|côté|Cote|Côte");
    QTest::newRow("every accent") << names("é|è|ê|ë|ĕ|ě|ė|ę|ē|ç|å|ñ|ő|ẽ|e|c|a|n|o");
    QTest::newRow("accents and case together") << names("ea|eA|Ea|EA|éa|éA|Éa|ÉA");
    QTest::newRow("letters the collator alone knows")
        << names("œuf|oeuf|oz|æ|ae|ß|ss|a!|a/b|st|Ø|O");
    // The first two names put the same two combining accents on an e in opposite orders.
    QTest::newRow("stacked accents") << names("e\u0301\u0308|e\u0308\u0301|ë|é|e");
    // Names made of the letters, accents and signs above, drawn at random.
    const QString alphabet = QString::fromUtf8(" -'._,09aAzZeEéÉèêëçïôü");
    // The seed is fixed and the standard defines this generator's sequence, so each run draws the
    // same names and a failure can be repeated. The remainder is used because the library's
    // distributions may differ from one implementation to another.
    std::mt19937 generator(24);
    QStringList made;
    for (int i = 0; i < 3000; ++i) {
        QString name;
        // The length is 1 plus a remainder from 0 to 4, so 1 to 5 characters. A name may be all
        // blanks, and the same name may be drawn twice.
        for (int length = 1 + int(generator() % 5); length > 0; --length)
            name += alphabet[int(generator() % alphabet.size())];
        made.append(name);
    }
    QTest::newRow("made-up names") << made;
}

void TestRecords::sortFrenchAsCollator() {
    SKIP_ON_WINDOWS("QCollator without ICU");
    QFETCH(QStringList, names);
    QStringList expected = names;
    const QCollator french{QLocale(QLocale::French)};
    // Where the collator finds two names equal, their plain character order decides. Without that
    // step their order would be left to the sort, which is not stable, and the expected list would
    // not be unique.
    std::ranges::sort(expected, [&](const QString& a, const QString& b) {
        const int order = french.compare(a, b);
        return order != 0 ? order < 0 : a < b;
    });
    ::sortFrench(names);
    QCOMPARE(names, expected);
}

void TestRecords::sortOfCaseTwinsIgnoresInputOrder() {
    // Names that differ only in case: the list must not depend on the order of the folder.
    QStringList names{"MARIE", "Marie", "Paul", "marie", "paul"};
    QStringList reference = names;
    ::sortFrench(reference);
    // The reference comes from the function under test, so it is first checked on its own: the
    // three Maries before the two Pauls, whatever their case.
    QCOMPARE(reference.join(u',').toLower(), QStringLiteral("marie,marie,marie,paul,paul"));
    // The names are written in ascending character order, capitals first, which next_permutation
    // needs to go through all 5! = 120 orders before it returns false. Starting from another order
    // would skip some.
    do {
        QStringList permuted = names;
        ::sortFrench(permuted);
        QCOMPARE(permuted, reference);
    } while (std::next_permutation(names.begin(), names.end()));
}

// Each row gives the list, the text typed and the name proposed; an empty result means that no
// name fits.
void TestRecords::completion_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    const auto row = [](const char* tag, const QStringList& names, const QString& typed,
                        const QString& expected) {
        QTest::newRow(tag) << names << typed << expected;
    };

    const QStringList names{"Alice", "alix", "Bob", "bobby", utf8("Zo\xc3\xa9")};
    // Both Alice and alix begin with "a"; the one listed first is proposed, even though alix has
    // the typed case.
    row("first from the top", names, "a", "Alice");
    row("listed case returned", names, "ALI", "Alice");
    row("longer prefix", names, "ALIX", "alix");
    // "Bob" is the whole typed name but for its case, and it is also listed before "bobby".
    row("whole name", names, "bob", "Bob");
    row("only the longer", names, "bobb", "bobby");
    row("non-ASCII case", names, utf8("ZO\xc3\x89"), utf8("Zo\xc3\xa9"));
    row("none", names, "c", "");
    // A name must begin with all that was typed; sharing "Alice" is not enough.
    row("longer than any", names, "Alicee", "");
    // "bobby" wins by its place in the list, although "Bob" is shorter and would sort first.
    row("list order, not alphabetical", {"bobby", "Bob"}, "BO", "bobby");
    row("empty list", {}, "a", "");

    // Two pupils whose names differ by case only.
    const QStringList lea{utf8("l\xc3\xa9"
                               "a"),
                          utf8("L\xc3\xa9"
                               "a")};
    // A name equal to the typed text, case included, wins over its twin listed above it.
    row("exact, listed second", lea,
        utf8("L\xc3\xa9"
             "a"),
        utf8("L\xc3\xa9"
             "a"));
    row("exact, listed first", lea,
        utf8("l\xc3\xa9"
             "a"),
        utf8("l\xc3\xa9"
             "a"));
    // Between twins the typed capital decides, so the second one is proposed. This does not hold
    // between different names, as the row "first from the top" shows, and a change to the rule has
    // to satisfy both.
    row("first letter keeps its case", lea, "L",
        utf8("L\xc3\xa9"
             "a"));
    // "LÉ" begins neither twin with its case kept, so the first one listed is proposed.
    row("neither case typed", lea, utf8("L\xc3\x89"),
        utf8("l\xc3\xa9"
             "a"));
    // Both names begin with "Anna", but the one that is complete as typed goes before the longer
    // one above it.
    row("exact before a longer name above it", {"Annabelle", "Anna"}, "Anna", "Anna");
}

void TestRecords::completion() {
    QFETCH(QStringList, names);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QCOMPARE(completionFor(names, typed), expected);
}

// Makes a QCoreApplication but no graphical one, so the tests run without a display.
QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
