// SPDX-License-Identifier: GPL-3.0-or-later
// The class's figures without a window: the quantities over the class, the periods and their
// comparison, and the levels.

#include "classquantities.h"
#include "classrows.h"
#include "levelstats.h"
#include "periodcompare.h"
#include "periods.h"
#include "periodtable.h"
#include "quantitiesclass.h"
#include "wording.h"

namespace {

// The two periods meet without a gap: October has no start, November has no end, and the last day
// of one is the eve of the other. A series with a date therefore falls in exactly one of them. A
// series without a date falls in neither, even though October is open to the past.
const Period kOctober{QDate(), QDate(2026, 10, 31)};
const Period kNovember{QDate(2026, 11, 1), QDate()};

// Keeps the order of the list, so a comparison of names checks the sorting of the pupils as well
// as who is among them.
QStringList names(const QList<const PupilQuantities*>& pupils) {
    QStringList found;
    for (const PupilQuantities* pupil : pupils)
        found.append(pupil->name);
    return found;
}

// Builds a row in memory, without files. Levels and scores are parallel lists, one entry per
// series, so they must keep the same length; a test that replaces the scores has to give as many
// as there are levels. The level is passed apart from the series because a pupil may have moved on
// after the last one.
PupilRow rowAt(int level, const QList<int>& levels) {
    PupilRow row;
    row.readable = true;
    row.level = level;
    row.levels = levels;
    row.scores = QList<int>(levels.size(), 5);
    return row;
}

// A series as both files hold it: the journal's level, and the level its results line names
// (one below when "Niveau précédent" ended it).
struct Played {
    // The day reaches the journal only: the results lines written from this carry no date.
    QDate day;
    int level = 0;
    int score = 0;
    // Differs from the level only when the series ended with a step down: Léa's series of 2
    // October was played at 7 and its results line says 6.
    int lineLevel = 0;
};

// Writes one pupil's two files from a single list, so that the nth results line and the nth
// journal series describe the same series. The level of the file is not worked out from the
// series: the caller must give the one they lead to, for example 6 for Théo, who passed 5 in his
// last series.
void writePupil(ElevesFolder& eleves, const QString& name, int fileLevel,
                const QList<Played>& series) {
    QList<QByteArray> lines;
    QByteArray journal = kJournalHead;
    for (const Played& played : series) {
        lines.append("Niveau " + QByteArray::number(played.lineLevel) + " : " +
                     QByteArray::number(played.score) + " points.");
        // Every series starts at nine o'clock, so a pupil's series need different days to have
        // different starts. The text is kept in a variable because the pointer taken from it on
        // the next line is valid only while it lives.
        const QByteArray start = played.day.toString(Qt::ISODate).toUtf8() + " 09:00:00";
        journal += journalSeriesText(start.constData(), played.level, played.score);
    }
    eleves.results(name, recorded(fileLevel, lines));
    eleves.journal(name, journal);
}

// One series a day on consecutive days, with the same level in both files: runOf(10, 1 October, 4,
// 5) covers 1 to 10 October. The dates matter to the tests that cut the run at the end of a
// period.
QList<Played> runOf(int count, QDate first, int level, int score) {
    QList<Played> series;
    for (int i = 0; i < count; ++i)
        series.append({first.addDays(i), level, score, level});
    return series;
}

// Théo passed level 5 on 8 October; Léa lowered her level from 7 on 2 October and passed 6 on
// 10 October; Élodie was at level 6 on 1 October and has passed 12 since; Malo played 10 series
// at level 4 from 1 October and passed it on 20 October; Zoé played once at level 3 in October
// and 10 times in November.
void writeLevelsClass(ElevesFolder& eleves) {
    writePupil(eleves, u"Théo"_qs, 6,
               {{QDate(2026, 10, 1), 5, 12, 5}, {QDate(2026, 10, 8), 5, 25, 5}});
    // Léa goes 7, 6, then 7 again, so her level depends on the day asked for: 6 on 5 October and 7
    // on 15 October.
    writePupil(eleves, u"Léa"_qs, 7,
               {{QDate(2026, 10, 1), 7, 10, 7},
                {QDate(2026, 10, 2), 7, 5, 6},
                {QDate(2026, 10, 10), 6, 30, 6}});
    // The level of the file is 13, one above the top level, which is how a pupil who has passed 12
    // is recorded.
    writePupil(eleves, u"Élodie"_qs, 13,
               {{QDate(2026, 10, 1), 6, 10, 6}, {QDate(2026, 12, 1), 12, 25, 12}});
    // The ten failed series end on 10 October and the pass comes on 20 October. A period that ends
    // between the two finds him blocked, a later one finds him at level 5.
    writePupil(eleves, u"Malo"_qs, 5,
               runOf(10, QDate(2026, 10, 1), 4, 5) + runOf(1, QDate(2026, 10, 20), 4, 25));
    // Her series at level 3 straddle two months, so the length of her run depends on the period:
    // 10 in November alone, 11 over the whole time.
    writePupil(eleves, u"Zoé"_qs, 3,
               runOf(1, QDate(2026, 10, 1), 3, 5) + runOf(10, QDate(2026, 11, 1), 3, 5));
}

// Unfolds runs written as level, then count: {{4, 3}, {5, 10}} gives three 4s followed by ten 5s.
QList<int> repeated(std::initializer_list<std::pair<int, int>> runs) {
    QList<int> levels;
    for (const auto& [level, count] : runs)
        levels += QList<int>(count, level);
    return levels;
}

} // namespace

// Each test that needs files writes its own folder, reads the figures back through the functions
// under test and compares them with values worked out by hand. The class has no members, so no
// test depends on another. Qt Test runs a slot whose name ends in _data before the slot of the
// same name, then runs that one once per row; the two names must stay paired.
class TestClassQuantities : public QObject {
    Q_OBJECT

private slots:
    void classGrid();
    void classConfusionsWithTheirPupils();
    void unansweredAndSlowWrongAnswers();
    void quantitiesOutsideTheGridLeftOut();
    void keptAnswersGiveTheSameFigures_data();
    void keptAnswersGiveTheSameFigures();
    void pupilsMisreadingACell_data();
    void pupilsMisreadingACell();
    void groupFollowsTheToolTip_data();
    void groupFollowsTheToolTip();
    void sharesInClassesAndPercents_data();
    void sharesInClassesAndPercents();
    void toolTips_data();
    void toolTips();
    void csvForASpreadsheet();
    void aZeroInFrontIsNoMisreading();

    void periodsOfADay_data();
    void periodsOfADay();
    void undatedSeriesBelongToNoPeriod();
    void figuresOfTwoPeriods();
    void tableOfAPeriod_data();
    void tableOfAPeriod();
    void tableOfTwoPeriods();
    void levelAtAPeriodsEnd_data();
    void levelAtAPeriodsEnd();
    void levelsOfTwoPeriods();
    void gridOfTwoPeriods();

    void pupilsPerLevelAndSeriesToPass();
    void everyPupilAtTheLevelOfHerFile();
    void blocked_data();
    void blocked();
    void blockedInTheRemark();
};

// Checks whole cells, whose values are, in order: times shown, answered, right, the median in
// milliseconds, the pupils, those in difficulty, and the confusions. An empty period stands for
// the whole time.
void TestClassQuantities::classGrid() {
    ElevesFolder eleves;
    writeQuantitiesClass(eleves);
    const ClassQuantities grid = readClassQuantities(eleves.dataFolder(), {});
    // Denis counts as a pupil of the class, although no cell checked here holds an answer of his.
    QCOMPARE(grid.pupils.size(), 4);
    // The kind is computed here, so this test would not notice a wrong one;
    // classConfusionsWithTheirPupils names the kinds outright.
    const Confusion swapped{47, 74, 4, confusionKind(47, 74)};
    const Confusion byOne{46, 47, 2, confusionKind(46, 47)};
    // Anna 2 of 3 (1.1 s), Bruno 1 of 4 (2 s), Chloé 1 of 1 (1.4 s).
    QCOMPARE(grid.cells[47], (ClassQuantity{8, 8, 4, 1400, 3, 1, {swapped}}));
    // Anna 1 of 2 (0.9 s), Bruno 1 of 2 (1.5 s), Chloé 1 of 1 (1 s).
    QCOMPARE(grid.cells[46], (ClassQuantity{5, 5, 3, 1000, 3, 2, {byOne}}));
    // With two right answers out of two, nobody is in difficulty and the list of confusions is
    // empty.
    QCOMPARE(grid.cells[12], (ClassQuantity{2, 2, 2, 700, 2, 0, {}}));
    QCOMPARE(grid.cells[0], ClassQuantity{});
}

void TestClassQuantities::unansweredAndSlowWrongAnswers() {
    ElevesFolder eleves;
    writeTrickyClass(eleves);
    const ClassQuantities grid = readClassQuantities(eleves.dataFolder(), {});
    // Léa's 13: right at 2, 2.3, 3 and 2.5 s, read 31 twice at 2 s, on screen at the bell once.
    const Confusion swapped{13, 31, 2, ConfusionKind::SwappedDigits};
    // Seven shown, six answered, four right. The median comes from the right answers only: 2, 2.3,
    // 2.5 and 3 s give 2.4 s, whereas adding the two wrong answers at 2 s would give 2.15 s.
    QCOMPARE(grid.cells[13], (ClassQuantity{7, 6, 4, 2400, 1, 0, {swapped}}));
    // Her 20 was only on screen at the bell: shown, never answered nor misread.
    QCOMPARE(grid.cells[20], (ClassQuantity{1, 0, 0, -1, 1, 0, {}}));
    QCOMPARE(pupilsMisreading(grid, 20), {});
}

// 150 read as 151 has the shape of a misreading, but 150 has no cell in the grid. Neither its
// wrong answer nor its right one may leave a trace, while the answer to 15 in the same series must
// still count.
void TestClassQuantities::quantitiesOutsideTheGridLeftOut() {
    ElevesFolder eleves;
    const char* day = "2026-03-05 09:00:00";
    eleves.results(u"Zoé"_qs, kNewPlayer);
    eleves.journal(u"Zoé"_qs, kJournalHead + journalText(day, day, 2, 150, "151", 2000) +
                                  journalText(day, day, 2, 150, "150", 2000) +
                                  journalText(day, day, 2, 15, "51", 2000));
    const ClassQuantities grid = readClassQuantities(eleves.dataFolder(), {});
    const Confusion swapped{15, 51, 1, ConfusionKind::SwappedDigits};
    QCOMPARE(grid.confusions, (QList<ClassConfusion>{{swapped, 1}}));
    // A single wrong answer does not put a pupil in difficulty: the last number is 0 although
    // nothing was read right. Two answers are enough, as 46 shows in the other class, where one
    // right out of two counts.
    QCOMPARE(grid.cells[15], (ClassQuantity{1, 1, 0, -1, 1, 0, {swapped}}));
}

void TestClassQuantities::keptAnswersGiveTheSameFigures_data() {
    QTest::addColumn<Period>("period");
    QTest::newRow("whole time") << Period{};
    QTest::newRow("October") << kOctober;
    QTest::newRow("November") << kNovember;
}

// The figures can be had in two ways: by reading the files, or from the answers kept during an
// earlier reading. Both must agree for every period, otherwise a change of period without a new
// reading would change the figures.
void TestClassQuantities::keptAnswersGiveTheSameFigures() {
    QFETCH(Period, period);
    ElevesFolder eleves;
    writeQuantitiesClass(eleves);
    writeTrickyClass(eleves);
    QList<PupilAnswers> answers;
    // The last argument receives the pupils' answers during the reading, so this call must come
    // before classQuantitiesIn, which works from that list alone.
    const ClassQuantities read =
        readClassQuantities(eleves.dataFolder(), period, nullptr, &answers);
    const ClassQuantities kept = classQuantitiesIn(answers, period);
    QCOMPARE(kept.cells, read.cells);
    QCOMPARE(kept.confusions, read.confusions);
    // The pupils are compared by name, since the two results hold separate objects and their
    // pointers differ.
    QCOMPARE(names(pupilsMisreading(kept, 47)), names(pupilsMisreading(read, 47)));
}

void TestClassQuantities::classConfusionsWithTheirPupils() {
    ElevesFolder eleves;
    writeQuantitiesClass(eleves);
    const ClassQuantities grid = readClassQuantities(eleves.dataFolder(), {});
    // Each entry is a confusion over the class, then the number of pupils who made it. Bruno read
    // 74 for 47 three times and Anna once, which makes 4 by 2 pupils. The comparison fixes the
    // order too.
    const QList<ClassConfusion> expected = {
        {{47, 74, 4, ConfusionKind::SwappedDigits}, 2},
        {{46, 47, 2, ConfusionKind::UnitsOffByOne}, 2},
    };
    QCOMPARE(grid.confusions, expected);
}

void TestClassQuantities::pupilsMisreadingACell_data() {
    QTest::addColumn<int>("quantity");
    QTest::addColumn<QStringList>("pupils");
    QTest::addColumn<QList<Confusion>>("firstOnesConfusions");
    // The lowest share of right answers comes first: Bruno with 1 of 4 stands before Anna with 2
    // of 3. Chloé read it right and is left out.
    QTest::newRow("47") << 47 << QStringList{u"Bruno"_qs, u"Anna"_qs}
                        << QList<Confusion>{{47, 74, 3, ConfusionKind::SwappedDigits}};
    // Both have 1 right out of 2, so the sort has to leave equal pupils in the order of the class.
    QTest::newRow("46, same share: the list's order")
        << 46 << QStringList{u"Anna"_qs, u"Bruno"_qs}
        << QList<Confusion>{{46, 47, 1, ConfusionKind::UnitsOffByOne}};
    QTest::newRow("12, always right") << 12 << QStringList{} << QList<Confusion>{};
}

void TestClassQuantities::pupilsMisreadingACell() {
    QFETCH(int, quantity);
    QFETCH(QStringList, pupils);
    ElevesFolder eleves;
    writeQuantitiesClass(eleves);
    const ClassQuantities grid = readClassQuantities(eleves.dataFolder(), {});
    const QList<const PupilQuantities*> found = pupilsMisreading(grid, quantity);
    QCOMPARE(names(found), pupils);
    // The row for 12 finds nobody, and first() must not be called on an empty list. The third
    // column of that row is therefore not compared.
    if (!found.isEmpty())
        QTEST(found.first()->confusionsOf(quantity), "firstOnesConfusions");
}

void TestClassQuantities::groupFollowsTheToolTip_data() {
    QTest::addColumn<int>("quantity");
    QTest::addColumn<QStringList>("readingBadly");
    QTest::addColumn<QStringList>("others");
    // 47: Bruno right once in four, Anna twice in three: "1 élève sur 3 la lit mal".
    QTest::newRow("47") << 47 << QStringList{u"Bruno"_qs} << QStringList{u"Anna"_qs};
    // Anna and Bruno are each at 1 of 2, which counts as reading badly. Chloé made no mistake on
    // 46 and belongs to neither group.
    QTest::newRow("46") << 46 << QStringList{u"Anna"_qs, u"Bruno"_qs} << QStringList{};
    QTest::newRow("12") << 12 << QStringList{} << QStringList{};
}

void TestClassQuantities::groupFollowsTheToolTip() {
    QFETCH(int, quantity);
    ElevesFolder eleves;
    writeQuantitiesClass(eleves);
    const ClassQuantities grid = readClassQuantities(eleves.dataFolder(), {});
    const QuantityGroup group = quantityGroup(grid, quantity);
    QTEST(names(group.readingBadly), "readingBadly");
    QTEST(names(group.others), "others");
    // The tool tip takes its number from the cell and the group lists the names, so the two must
    // follow the same rule for difficulty.
    QCOMPARE(group.readingBadly.size(), grid.cells[quantity].inDifficulty);
}

// The percentage is rounded, but the shade is chosen from the exact share. 169 of 200 is 84.5 %,
// written 85 % yet shaded as 70 to 84; choosing the shade from the rounded number would move it up
// a class. The lower bound belongs to its class: 19 of 20 is exactly 95 % and takes the top one.
void TestClassQuantities::sharesInClassesAndPercents_data() {
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("answered");
    QTest::addColumn<QString>("percent");
    QTest::addColumn<QString>("shade");
    QTest::newRow("none right") << 0 << 4 << u"0 %"_qs << u"moins de 40 %"_qs;
    QTest::newRow("just below two in five") << 39 << 100 << u"39 %"_qs << u"moins de 40 %"_qs;
    QTest::newRow("half") << 1 << 2 << u"50 %"_qs << u"40 à 54 %"_qs;
    QTest::newRow("53 in a hundred") << 53 << 100 << u"53 %"_qs << u"40 à 54 %"_qs;
    QTest::newRow("two in three") << 2 << 3 << u"67 %"_qs << u"55 à 69 %"_qs;
    QTest::newRow("72 in a hundred") << 72 << 100 << u"72 %"_qs << u"70 à 84 %"_qs;
    QTest::newRow("84,5 rounds to 85 but is below it")
        << 169 << 200 << u"85 %"_qs << u"70 à 84 %"_qs;
    QTest::newRow("nine in ten") << 9 << 10 << u"90 %"_qs << u"85 à 94 %"_qs;
    QTest::newRow("19 in 20") << 19 << 20 << u"95 %"_qs << u"95 % et plus"_qs;
    QTest::newRow("all") << 7 << 7 << u"100 %"_qs << u"95 % et plus"_qs;
}

void TestClassQuantities::sharesInClassesAndPercents() {
    QFETCH(int, right);
    QFETCH(int, answered);
    QTEST(percentText(right, answered), "percent");
    QTEST(shareClassText(shareClass(right, answered)), "shade");
}

// The French agreement follows the number: 0 and 1 take the singular, 2 the plural. The part about
// confusions disappears when there are none, and a quantity that was not shown has a sentence of
// its own.
void TestClassQuantities::toolTips_data() {
    QTest::addColumn<int>("quantity");
    QTest::addColumn<QString>("text");
    QTest::newRow("one pupil") << 47
                               << u"47 : 4 justes sur 8 ; 1 élève sur 3 la lit mal ; lu 74 ×4"_qs;
    QTest::newRow("two pupils")
        << 46 << u"46 : 3 justes sur 5 ; 2 élèves sur 3 la lisent mal ; lu 47 ×2"_qs;
    QTest::newRow("no confusion") << 12 << u"12 : 2 justes sur 2 ; 0 élève sur 2 la lit mal"_qs;
    QTest::newRow("never shown") << 0 << u"0 : jamais présenté"_qs;
}

void TestClassQuantities::toolTips() {
    QFETCH(int, quantity);
    ElevesFolder eleves;
    writeQuantitiesClass(eleves);
    QTEST(quantityToolTip(readClassQuantities(eleves.dataFolder(), {}), quantity), "text");
}

void TestClassQuantities::csvForASpreadsheet() {
    ElevesFolder eleves;
    writeQuantitiesClass(eleves);
    const QByteArray csv = quantitiesCsv(readClassQuantities(eleves.dataFolder(), {}));
    const QList<QByteArray> lines = csv.split('\n');
    // The heading, one line per quantity, and the empty piece that split() leaves after the last
    // line break.
    QCOMPARE(lines.size(), 1 + kQuantities + 1);
    QVERIFY(csv.endsWith("\r\n"));
    // Splitting at the line feed leaves the carriage return at the end of each piece, so the
    // expected lines carry it.
    QCOMPARE(lines[0], QStringLiteral("quantité;présentée;répondue;juste;part juste;"
                                      "temps médian (s);élèves;élèves en difficulté;"
                                      "confusions\r")
                           .toUtf8());
    // A quantity that was not shown keeps its zeros, but its share and its median are empty: 0
    // would read as a real result.
    QCOMPARE(lines[1], "0;0;0;0;;;0;0;\r");
    QCOMPARE(lines[1 + 12], "12;2;2;2;1,00;0,7;2;0;\r");
    QCOMPARE(lines[1 + 47], (u"47;8;8;4;0,50;1,4;3;1;74 ×4 ("_qs +
                             confusionKindText(ConfusionKind::SwappedDigits) + u")\r"_qs)
                                .toUtf8());
}

// Léo typed "07" three times for 7, 7 once and 8 once, and "05" for 5; Zoé "07" once and 7
// twice. Both answers stay wrong; neither is a misreading.
void TestClassQuantities::aZeroInFrontIsNoMisreading() {
    ElevesFolder eleves;
    const char* leo = "2026-10-05 09:00:00";
    eleves.results(u"Léo"_qs, recorded(1, {"Niveau 1 : 1 points."}));
    eleves.journal(u"Léo"_qs, kJournalHead +
                                  journalText("2026-10-05 09:00:02", leo, 1, 7, "07", 900) +
                                  journalText("2026-10-05 09:00:04", leo, 1, 7, "07", 900) +
                                  journalText("2026-10-05 09:00:06", leo, 1, 7, "7", 900) +
                                  journalText("2026-10-05 09:00:08", leo, 1, 7, "8", 900) +
                                  journalText("2026-10-05 09:00:10", leo, 1, 7, "07", 900) +
                                  journalText("2026-10-05 09:00:12", leo, 1, 5, "05", 900));
    const char* zoe = "2026-10-06 09:00:00";
    eleves.results(u"Zoé"_qs, recorded(1, {"Niveau 1 : 2 points."}));
    eleves.journal(u"Zoé"_qs, kJournalHead +
                                  journalText("2026-10-06 09:00:02", zoe, 1, 7, "07", 900) +
                                  journalText("2026-10-06 09:00:04", zoe, 1, 7, "7", 900) +
                                  journalText("2026-10-06 09:00:06", zoe, 1, 7, "7", 900));
    const ClassQuantities grid = readClassQuantities(eleves.dataFolder(), {});
    // A reference into the grid, not a copy, so the grid must stay alive as long as it is used.
    const PupilQuantities& leoReads = grid.pupils.first();
    QCOMPARE(leoReads.name, u"Léo"_qs);
    // A zero in front is held as a confusion of a number with itself, told apart by its kind. It
    // sorts after the true misreadings even when it is more frequent: 8 for 7 happened once, 07
    // three times.
    const QList<Confusion> leoConfusions = {{7, 8, 1, ConfusionKind::UnitsOffByOne},
                                            {7, 7, 3, ConfusionKind::LeadingZero},
                                            {5, 5, 1, ConfusionKind::LeadingZero}};
    QCOMPARE(leoReads.confusions, leoConfusions);
    // The answer "07" counts as answered but not as right: of 07, 07, 7, 8 and 07, only one is
    // right out of five.
    QCOMPARE(leoReads.grid[7].right, 1);
    QCOMPARE(leoReads.grid[7].answered, 5);
    // Read right four times in five: not in difficulty, but misread once.
    QVERIFY(!leoReads.inDifficulty(7));
    // Zoé also typed 07 but misread nothing, so only Léo is listed, for his 8. For 5 the list is
    // empty although the one answer was wrong.
    QCOMPARE(names(pupilsMisreading(grid, 7)), QStringList{u"Léo"_qs});
    QCOMPARE(names(pupilsMisreading(grid, 5)), QStringList{});
    QCOMPARE(grid.cells[7].right, 3);
    // Léo's 1 right of 5 and Zoé's 2 of 3 make 3 of 8, and their zeros add up to 3 + 1 = 4. The
    // misreading is named before the zeros, despite its smaller count.
    QCOMPARE(quantityToolTip(grid, 7),
             u"7 : 3 justes sur 8 ; 0 élève sur 2 la lit mal ; lu 8 ×1, 07 ×4"_qs);
    QCOMPARE(quantityToolTip(grid, 5),
             u"5 : 0 juste sur 1 ; 0 élève sur 1 la lit mal ; lu 05 ×1"_qs);
    // The tip for a single pupil names the most frequent first, zeros included, unlike the tool
    // tip for the class.
    QCOMPARE(quantityTip(7, leoReads.grid[7]),
             u"7 : 1 juste sur 5, médiane 0,9 s, lu 07 ×3, lu 8 ×1"_qs);
    QCOMPARE(confusionText(leoConfusions[1]), u"07 pour 7"_qs);
    QCOMPARE(confusionText(leoConfusions[0]), u"7 lu comme 8"_qs);
    QCOMPARE(confusionKindText(ConfusionKind::LeadingZero), u"un zéro devant"_qs);
    const QList<QByteArray> lines = quantitiesCsv(grid).split('\n');
    QVERIFY2(lines[1 + 7].endsWith(
                 u";8 ×1 (une unité de trop ou de moins), 07 ×4 (un zéro devant)\r"_qs.toUtf8()),
             lines[1 + 7].constData());
    // The zeros come after the misreadings over the class too.
    QCOMPARE(grid.confusions.first().confusion.kind, ConfusionKind::UnitsOffByOne);
}

// A period ends on the given day, not at the end of the week or month. Weeks start on Monday, so
// Sunday 20 December still belongs to the week of the 14th. The school year starts on 1 September:
// on 31 August 2026 it is still the one begun in 2025.
void TestClassQuantities::periodsOfADay_data() {
    QTest::addColumn<PeriodChoice>("choice");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<Period>("period");
    const QDate wednesday(2026, 12, 16);
    QTest::newRow("all") << PeriodChoice::All << wednesday << Period{};
    QTest::newRow("week from Monday")
        << PeriodChoice::ThisWeek << wednesday << Period{QDate(2026, 12, 14), wednesday};
    QTest::newRow("week on a Monday") << PeriodChoice::ThisWeek << QDate(2026, 12, 14)
                                      << Period{QDate(2026, 12, 14), QDate(2026, 12, 14)};
    QTest::newRow("week on a Sunday") << PeriodChoice::ThisWeek << QDate(2026, 12, 20)
                                      << Period{QDate(2026, 12, 14), QDate(2026, 12, 20)};
    QTest::newRow("month") << PeriodChoice::ThisMonth << wednesday
                           << Period{QDate(2026, 12, 1), wednesday};
    QTest::newRow("school year, autumn")
        << PeriodChoice::SinceSchoolStart << wednesday << Period{QDate(2026, 9, 1), wednesday};
    QTest::newRow("school year, spring") << PeriodChoice::SinceSchoolStart << QDate(2027, 3, 2)
                                         << Period{QDate(2026, 9, 1), QDate(2027, 3, 2)};
    QTest::newRow("school year, its first day")
        << PeriodChoice::SinceSchoolStart << QDate(2026, 9, 1)
        << Period{QDate(2026, 9, 1), QDate(2026, 9, 1)};
    QTest::newRow("school year, the day before")
        << PeriodChoice::SinceSchoolStart << QDate(2026, 8, 31)
        << Period{QDate(2025, 9, 1), QDate(2026, 8, 31)};
}

void TestClassQuantities::periodsOfADay() {
    QFETCH(PeriodChoice, choice);
    QFETCH(QDate, today);
    // The day is handed over rather than taken from the clock, so the expected dates hold whenever
    // the test runs.
    QTEST(periodOf(choice, today), "period");
}

void TestClassQuantities::undatedSeriesBelongToNoPeriod() {
    ElevesFolder eleves;
    writeQuantitiesClass(eleves);
    const PupilDetail anna = pupilDetail(eleves.dataFolder(), u"Anna"_qs);
    // One series without a date, one in October and one in November, in the order in which
    // seriesIn must return them.
    const QList<PlayedSeries> all = {{4, 22, {}, true},
                                     {5, 3, QDate(2026, 10, 5), true, false, 10},
                                     {5, 1, QDate(2026, 11, 9), true, false, 2}};
    QCOMPARE(seriesIn(anna.series, {}).series, all);
    QCOMPARE(seriesIn(anna.series, {}).undated, 1);
    QCOMPARE(seriesIn(anna.series, kOctober).series, all.mid(1, 1));
    QCOMPARE(seriesIn(anna.series, kNovember).series, all.mid(2));
    // The undated series is left out of the period but still counted beside it, which lets the
    // tables mention it.
    QCOMPARE(seriesIn(anna.series, kNovember).undated, 1);
    // The period ends on 8 November, the day before Anna's series of that month, so nothing is
    // left.
    const Period firstWeekOfNovember{QDate(2026, 11, 2), QDate(2026, 11, 8)};
    QCOMPARE(seriesIn(anna.series, firstWeekOfNovember).series, {});
}

// The figures are the number of series, the average score in tenths, and the level. Over the whole
// time Anna scored 22, 3 and 1: 26 over 3 series is 8.67, kept as 87 tenths.
void TestClassQuantities::figuresOfTwoPeriods() {
    ElevesFolder eleves;
    writeQuantitiesClass(eleves);
    const PupilDetail anna = pupilDetail(eleves.dataFolder(), u"Anna"_qs);
    QCOMPARE(periodFigures(anna.series, anna.level, kOctober), (PeriodFigures{1, 30, 5}));
    QCOMPARE(periodFigures(anna.series, anna.level, kNovember), (PeriodFigures{1, 10, 5}));
    QCOMPARE(periodFigures(anna.series, anna.level, {}), (PeriodFigures{3, 87, 5}));
    const PupilDetail chloe = pupilDetail(eleves.dataFolder(), QString::fromUtf8("Chlo\xc3\xa9"));
    // Without a series in the period the average is empty, not 0, and the level is 0. The class
    // table for the same October still shows her at level 5.
    QCOMPARE(periodFigures(chloe.series, chloe.level, kOctober), (PeriodFigures{0, {}, 0}));
    QCOMPARE(changeText(0, 1), u"+1"_qs);
    QCOMPARE(changeText(5, 5), u"="_qs);
    // The change goes from the first value to the second: 10 - 30 is -20 tenths, written -2,0.
    // When one side has no average there is no change to write, and the text is empty.
    QCOMPARE(changeTenthsText(30, 10), u"-2,0"_qs);
    QCOMPARE(changeTenthsText({}, 10), QString());
}

void TestClassQuantities::tableOfAPeriod_data() {
    QTest::addColumn<Period>("period");
    QTest::addColumn<QByteArray>("rows");
    // Pupils without a series in the period keep their row, with empty cells after the count. The
    // accents are written as UTF-8 bytes; a \x escape takes in every hexadecimal digit that
    // follows it, so a letter from a to f right after one would need the string to be split.
    QTest::newRow("October") << kOctober
                             << QByteArray(
                                    "Anna;5;1;2026-10-05;3;3;3,0;1 s\xc3\xa9rie sans date;0;0;\r\n"
                                    "Bruno;5;1;2026-10-06;1;1;1,0;;0;0;\r\n"
                                    "Chlo\xc3\xa9;5;0;;;;;;0;0;\r\n"
                                    "Denis;5;0;;;;;;0;0;\r\n");
    QTest::newRow("November") << kNovember
                              << QByteArray(
                                     "Anna;5;1;2026-11-09;1;1;1,0;1 s\xc3\xa9rie sans date;0;0;\r\n"
                                     "Bruno;5;1;2026-11-10;1;1;1,0;;0;0;\r\n"
                                     "Chlo\xc3\xa9;5;1;2026-11-12;3;3;3,0;;0;0;\r\n"
                                     "Denis;5;0;;;;;;0;0;\r\n");
}

void TestClassQuantities::tableOfAPeriod() {
    QFETCH(Period, period);
    QFETCH(QByteArray, rows);
    ElevesFolder eleves;
    writeQuantitiesClass(eleves);
    const QByteArray csv = classCsv(classTableIn(eleves.dataFolder(), period));
    // Drops the heading line: only the pupils' rows are compared.
    QCOMPARE(csv.mid(csv.indexOf('\n') + 1), rows);
}

void TestClassQuantities::levelAtAPeriodsEnd_data() {
    QTest::addColumn<Period>("period");
    QTest::addColumn<QStringList>("rows"); // name, level, remark
    const QString malo = u"bloqué au niveau 4 depuis 10 séries"_qs;
    // Each row ends in a space when the remark is empty. On this day Malo has played five of his
    // ten series and is not blocked, and Léa has stepped down to 6. Élodie stands first, so the É
    // sorts as an E.
    QTest::newRow("to 5 October") << Period{{}, QDate(2026, 10, 5)}
                                  << QStringList{u"Élodie 6 "_qs, u"Léa 6 "_qs, u"Malo 4 "_qs,
                                                 u"Théo 5 "_qs, u"Zoé 3 "_qs};
    QTest::newRow("to 15 October: Malo blocked then, not Zoé")
        << Period{{}, QDate(2026, 10, 15)}
        << QStringList{u"Élodie 6 "_qs, u"Léa 7 "_qs, u"Malo 4 "_qs + malo, u"Théo 6 "_qs,
                       u"Zoé 3 "_qs};
    // Pupils who did not play in November keep the level they had reached before it; Élodie's pass
    // in December does not show yet. Zoé's run counts only the ten series of the period, not the
    // one from October.
    QTest::newRow("November: Zoé's ten series of it")
        << Period{QDate(2026, 11, 1), QDate(2026, 11, 30)}
        << QStringList{u"Élodie 6 "_qs, u"Léa 7 "_qs, u"Malo 5 "_qs, u"Théo 6 "_qs,
                       u"Zoé 3 bloqué au niveau 3 depuis 10 séries"_qs};
    QTest::newRow("the whole time")
        << Period{}
        << QStringList{u"Élodie 13 "_qs, u"Léa 7 "_qs, u"Malo 5 "_qs, u"Théo 6 "_qs,
                       u"Zoé 3 bloqué au niveau 3 depuis 11 séries"_qs};
}

void TestClassQuantities::levelAtAPeriodsEnd() {
    QFETCH(Period, period);
    ElevesFolder eleves;
    writeLevelsClass(eleves);
    QStringList rows;
    for (const PupilRow& row : classTableIn(eleves.dataFolder(), period))
        rows.append(row.name + u' ' + cellText(row, Column::Level) + u' ' +
                    cellText(row, Column::Remark));
    QTEST(rows, "rows");
    // A pupil's page, hence a parents' page, says the same level.
    const int level = rows.first().section(u' ', 1, 1).toInt();
    QCOMPARE(pupilDetailIn(eleves.dataFolder(), u"Élodie"_qs, period).level, level);
}

void TestClassQuantities::levelsOfTwoPeriods() {
    ElevesFolder eleves;
    writeLevelsClass(eleves);
    // The class is read once and both periods are cut from that table. The second starts the day
    // after the first ends, so no dated series is counted twice.
    const QList<PupilComparison> pupils = compareTwoPeriods(
        classTable(eleves.dataFolder()), {{}, QDate(2026, 10, 5)}, {QDate(2026, 10, 6), QDate()});
    QStringList levels;
    // Columns 3 and 6 are the levels at the end of each period and 9 is the change between them.
    // Élodie's 13 is shown as "12 ✓", but the change is reckoned from the real level: 13 - 6 = +7.
    for (const PupilComparison& pupil : pupils)
        levels.append(pupil.name + u' ' + comparisonText(pupil, 3) + u' ' +
                      comparisonText(pupil, 6) + u' ' + comparisonText(pupil, 9));
    QCOMPARE(levels, (QStringList{u"Élodie 6 12 ✓ +7"_qs, u"Léa 6 7 +1"_qs, u"Malo 4 5 +1"_qs,
                                  u"Théo 5 6 +1"_qs, u"Zoé 3 3 ="_qs}));
}

void TestClassQuantities::tableOfTwoPeriods() {
    ElevesFolder eleves;
    writeQuantitiesClass(eleves);
    const QList<PupilComparison> pupils =
        compareTwoPeriods(classTable(eleves.dataFolder()), kOctober, kNovember);
    QCOMPARE(pupils.size(), 4);
    // Joins the cells of a pupil into one text, so that a single comparison covers every column
    // and its position.
    const auto row = [](const PupilComparison& pupil) {
        QStringList cells;
        for (int column = 0; column < kComparisonColumns; ++column)
            cells.append(comparisonText(pupil, column));
        return cells.join(u';');
    };
    QCOMPARE(row(pupils[0]), u"Anna;1;3,0;5;1;1,0;5;=;-2,0;=;1"_qs);
    // Without a series in October, the average and the level of that side are empty, and so are
    // their changes. The number of series does have a change, because 0 is a true count.
    QCOMPARE(row(pupils[2]), u"Chloé;0;;;1;3,0;5;+1;;;0"_qs);
    QCOMPARE(row(pupils[3]), u"Denis;0;;;0;;;=;;;0"_qs);
}

void TestClassQuantities::gridOfTwoPeriods() {
    ElevesFolder eleves;
    writeQuantitiesClass(eleves);
    const ClassQuantities october = readClassQuantities(eleves.dataFolder(), kOctober);
    const ClassQuantities november = readClassQuantities(eleves.dataFolder(), kNovember);
    // 47: Anna 2 of 3 and Bruno 1 of 3, then Bruno 0 of 1 and Chloé 1 of 1.
    QCOMPARE(october.cells[47].right, 3);
    QCOMPARE(october.cells[47].answered, 6);
    QCOMPARE(october.cells[47].inDifficulty, 1);
    QCOMPARE(november.cells[47].right, 1);
    QCOMPARE(november.cells[47].answered, 2);
    // 3 of 6 and 1 of 2 are both one half: the shares are compared, not the numbers of right
    // answers.
    QCOMPARE(shareChange(october.cells[47], november.cells[47]), ShareChange::Same);
    // 46: 0 of 2, then 3 of 3.
    QCOMPARE(shareChange(october.cells[46], november.cells[46]), ShareChange::Better);
    QCOMPARE(shareChange(november.cells[46], october.cells[46]), ShareChange::Worse);
    QCOMPARE(shareChange(october.cells[12], november.cells[99]), ShareChange::None);
}

void TestClassQuantities::pupilsPerLevelAndSeriesToPass() {
    // Every score in these rows is 5, so a level counts as passed here because the pupil is found
    // at a higher one. The row left at its defaults must not add to the counts.
    const QList<PupilRow> rows = {
        rowAt(3, {1, 1, 2, 2, 2, 3}),
        rowAt(2, {1, 1, 1, 1, 2}),
        rowAt(2, {1, 2}),
        PupilRow{},
    };
    const LevelStats stats = levelStats(rows);
    QCOMPARE(stats.pupils[2], 2);
    QCOMPARE(stats.pupils[3], 1);
    QCOMPARE(stats.pupils[1], 0);
    // The three pupils needed 2, 4 and 1 series at level 1. The median is 2, kept in tenths as 20
    // so that a half can be held without a fraction.
    QCOMPARE(stats.passedBy[1], 3);
    QCOMPARE(stats.medianSeriesTenths[1], 20); // 2, 4 and 1 series
    QCOMPARE(stats.passedBy[2], 1);
    QCOMPARE(stats.medianSeriesTenths[2], 30);
    // A level that nobody has passed gives a median of 0, which is no real duration: passing takes
    // at least one series.
    QCOMPARE(stats.passedBy[3], 0);
    QCOMPARE(stats.medianSeriesTenths[3], 0);
}

// Lou passed level 4 in her last series and stands at 5; Sam passed level 12; Ana and Tom
// passed level 1 in 1 and 2 series.
void TestClassQuantities::everyPupilAtTheLevelOfHerFile() {
    PupilRow lou = rowAt(5, {4, 4, 4});
    // The pass is in the last series and no series at 5 follows it, so only the level of the file
    // tells that she moved on. She counts at 5, and her three series at 4 count as the tries it
    // took.
    lou.scores = {5, 12, 25};
    PupilRow sam = rowAt(13, {12, 12});
    sam.scores = {15, 22};
    const LevelStats stats = levelStats({lou, sam, rowAt(2, {1, 2}), rowAt(2, {1, 1, 2})});
    QCOMPARE(stats.pupils[5], 1);
    QCOMPARE(stats.pupils[4], 0);
    // Level 13 is not a level to play, so Sam is counted apart instead of at 12.
    QCOMPARE(stats.pastTop, 1);
    QCOMPARE(stats.pupils[12], 0);
    QCOMPARE(stats.passedBy[4], 1);
    QCOMPARE(stats.medianSeriesTenths[4], 30);
    QCOMPARE(stats.passedBy[12], 1);
    QCOMPARE(stats.medianSeriesTenths[12], 20);
    QCOMPARE(stats.passedBy[1], 2);
    // An even number of pupils gives the mean of the two middle ones: 1 and 2 series make 1.5, or
    // 15 tenths.
    QCOMPARE(stats.medianSeriesTenths[1], 15);
    // Past level 12, the pupil plays on at 12: those series are no tries at it.
    PupilRow max = rowAt(13, {12, 12, 12});
    // The first series already passes, so the tries stop there and the median is 1 series, not 3.
    max.scores = {22, 9, 25};
    const LevelStats past = levelStats({max});
    QCOMPARE(past.passedBy[12], 1);
    QCOMPARE(medianSeriesText(past.medianSeriesTenths[12]), u"1 série"_qs);
    // The plural starts at 2, so 1,5 stays singular, and a whole number is written without
    // decimals.
    QCOMPARE(medianSeriesText(15), u"1,5 série"_qs);
    QCOMPARE(medianSeriesText(20), u"2 séries"_qs);
    QCOMPARE(medianSeriesText(10), u"1 série"_qs);
    QCOMPARE(medianSeriesText(25), u"2,5 séries"_qs);
}

// The run has to reach ten series, at the pupil's present level, up to the last one; anything
// shorter gives 0 rather than its length.
void TestClassQuantities::blocked_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<QList<int>>("levels");
    QTest::addColumn<int>("series");
    QTest::newRow("10 at level 5") << 5 << repeated({{4, 3}, {5, 10}}) << 10;
    QTest::newRow("12 at level 5") << 5 << repeated({{5, 12}}) << 12;
    // There are ten series at 5 in all, but the one at 4 breaks the run and only the last nine
    // count.
    QTest::newRow("9 at level 5") << 5 << repeated({{5, 1}, {4, 1}, {5, 9}}) << 0;
    // The file already says 6, so the twelve series at 5 are behind the pupil and do not block
    // her.
    QTest::newRow("passed by the last") << 6 << repeated({{5, 12}}) << 0;
    // Fifteen series at 12 are not reported: the top level is left out of the rule.
    QTest::newRow("the top level") << 12 << repeated({{12, 15}}) << 0;
}

void TestClassQuantities::blocked() {
    QFETCH(int, level);
    QFETCH(QList<int>, levels);
    QTEST(blockedSeries(rowAt(level, levels)), "series");
}

void TestClassQuantities::blockedInTheRemark() {
    // Only the results file is written, without a journal: the remark rests on the levels of the
    // results lines and needs no dates.
    ElevesFolder eleves;
    QList<QByteArray> results{"Niveau 3 : 21 points."};
    for (int i = 0; i < 12; ++i)
        results.append("Niveau 4 : 9 points.");
    eleves.results(u"Anna"_qs, recorded(4, results));
    const PupilRow row = pupilRow(eleves.dataFolder(), u"Anna"_qs);
    QCOMPARE(cellText(row, Column::Remark),
             QString::fromUtf8("bloqu\xc3\xa9 au niveau 4 depuis 12 s\xc3\xa9ries"));
}

// Makes a main() with a QCoreApplication, so the tests run without a display. The .moc file has to
// be included after the class, because a class with Q_OBJECT defined in a source file gets its
// generated code from there.
QTEST_GUILESS_MAIN(TestClassQuantities)
#include "tst_classquantities.moc"
