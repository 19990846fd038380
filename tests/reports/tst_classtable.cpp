// SPDX-License-Identifier: GPL-3.0-or-later
// The teachers' computations without a window: summary lines, a journal's last series, the
// class table and its CSV, the quantity grid, the confusions and the days of the series.

#include "classfolder.h"
#include "classrows.h"
#include "classtable.h"
#include "errors.h"
#include "journalscan.h"
#include "periodtable.h"
#include "pupilpage.h"
#include "resultsfile.h"
#include "seriesscores.h"
#include "windowsskip.h"
#include "wording.h"

#include <QDirIterator>

namespace {

// Every path under a folder, for checking that reading wrote nothing.
QStringList everything(const QString& folder) {
    QStringList paths;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        paths.append(it.next());
    paths.sort();
    return paths;
}

JournalEntry entry(int series, int level, int number, const QByteArray& answer, int timeMs) {
    JournalEntry e;
    e.series = JournalStamp::fromDateTime(QDate(2026, 3, series), 9, 0, 0);
    e.date = JournalStamp::fromDateTime(QDate(2026, 3, series), 9, 1, 0);
    e.level = level;
    e.number = number;
    e.answer = answer;
    e.right = !answer.isEmpty() && answer.toInt() == number;
    e.timeMs = answer.isEmpty() ? -1 : timeMs;
    return e;
}

} // namespace

class TestClassTable : public QObject {
    Q_OBJECT

private slots:
    void glances_data();
    void glances();

    void classCsvByteForByte();
    void damagedLevelLineKeepsTheSeries();
    void readingWritesNothing();
    void missingResultsFolderIsAnEmptyClass();
    void nameWithAByteOrderMark();
    void recentMean_data();
    void recentMean();
    void marks_data();
    void marks();

    void confusionKinds_data();
    void confusionKinds();
    void gridCountsAndMedians();
    void confusionsMostFrequentFirst();
    void quantityTips_data();
    void quantityTips();
    void playedSeriesAligned_data();
    void playedSeriesAligned();
    void longHistoryWithOneOddSeries();
    void pupilWithoutJournal();
    void trickyClassCsv();
    void trickyPupilPage();
    void levelAboveTwelve();
    void faultsInFrench_data();
    void faultsInFrench();
    void titlesWordUnderWord_data();
    void titlesWordUnderWord();
};

void TestClassTable::glances_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QDate>("lastSeries");
    QTest::addColumn<int>("skipped");
    const QByteArray first =
        journalText("2026-03-02 09:00:05", "2026-03-02 09:00:00", 3, 4, "4", 9);
    const QByteArray second =
        journalText("2026-03-09 09:00:05", "2026-03-09 09:00:00", 3, 4, "", 0);
    QTest::newRow("empty") << QByteArray() << QDate() << 0;
    QTest::newRow("header only") << kJournalHead << QDate() << 0;
    QTest::newRow("two series") << kJournalHead + first + second << QDate(2026, 3, 9) << 0;
    QTest::newRow("last line cut")
        << kJournalHead + first + second.left(30) << QDate(2026, 3, 2) << 1;
    QTest::newRow("no LF at the end")
        << kJournalHead + first + second.chopped(1) << QDate(2026, 3, 2) << 1;
    QTest::newRow("CR LF") << QByteArray(kJournalHead + first + second).replace("\n", "\r\n")
                           << QDate(2026, 3, 9) << 0;
    QTest::newRow("byte-order mark")
        << "\xef\xbb\xbf" + kJournalHead + first << QDate(2026, 3, 2) << 0;
    QTest::newRow("other header") << "date;serie\n" + first << QDate(2026, 3, 2) << 1;
    QTest::newRow("no header") << first + second << QDate(2026, 3, 9) << 0;
    QTest::newRow("series stamp of zero bytes first")
        << kJournalHead + "2026-03-02 09:00:05;" + QByteArray(19, '\0') + ";3;4;4;1;9\n" + first
        << QDate(2026, 3, 2) << 1;
    QTest::newRow("same minute, second 60")
        << kJournalHead + first + "2026-03-02 09:00:60;2026-03-02 09:00:00;3;4;4;1;9\n"
        << QDate(2026, 3, 2) << 1;
    QTest::newRow("same minute, second not a number")
        << kJournalHead + first + "2026-03-02 09:00:5x;2026-03-02 09:00:00;3;4;4;1;9\n"
        << QDate(2026, 3, 2) << 1;
    QTest::newRow("same series, other day broken")
        << kJournalHead + first + "2026-02-30 09:00:05;2026-03-02 09:00:00;3;4;4;1;9\n"
        << QDate(2026, 3, 2) << 1;
    QTest::newRow("blank line") << kJournalHead + first + '\n' + second << QDate(2026, 3, 9) << 1;
}

void TestClassTable::glances() {
    QFETCH(QByteArray, bytes);
    QFETCH(QDate, lastSeries);
    QFETCH(int, skipped);
    const JournalGlance glance = glanceAtJournal(bytes);
    QCOMPARE(glance.lastSeries, lastSeries);
    QCOMPARE(glance.skipped, skipped);
}

void TestClassTable::classCsvByteForByte() {
    SKIP_ON_WINDOWS("a name that Windows cannot hold");
    ElevesFolder eleves;
    writeClass(eleves);
    QCOMPARE(classCsv(classTable(eleves.dataFolder())), kClassCsv);
}

void TestClassTable::readingWritesNothing() {
    SKIP_ON_WINDOWS("a name that Windows cannot hold");
    ElevesFolder eleves;
    writeClass(eleves);
    QVERIFY(QDir(eleves.path() + u"/Journal"_qs).removeRecursively());
    const QStringList before = everything(eleves.path());
    const QList<PupilRow> rows = classTable(eleves.dataFolder());
    for (const PupilRow& row : rows)
        pupilDetail(eleves.dataFolder(), row.fileName);
    QCOMPARE(everything(eleves.path()), before);
}

void TestClassTable::missingResultsFolderIsAnEmptyClass() {
    QTemporaryDir dir;
    const QString folder = dir.filePath(u"Eleves/KAZOU/"_qs);
    QCOMPARE(classCsv(classTable(folder)), kClassCsv.left(kClassCsv.indexOf('\n') + 1));
    QVERIFY(!QFileInfo::exists(dir.filePath(u"Eleves"_qs)));
}

// Valid UTF-8 whose first character is U+FEFF: a name like any other, read as any other.
void TestClassTable::nameWithAByteOrderMark() {
    SKIP_ON_WINDOWS("a name starting with a byte-order mark");
    ElevesFolder eleves;
    eleves.rawResults("\xef\xbb\xbfZo\xc3\xa9", recorded(4, {"Niveau 4 : 21 points."}));
    const QList<PupilRow> rows = classTable(eleves.dataFolder());
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().name, QChar(0xfeff) + u"Zoé"_qs);
    QVERIFY(rows.first().readable);
    QCOMPARE(rows.first().level, 4);
    QCOMPARE(rows.first().seriesCount(), 1);
    QCOMPARE(rows.first().remark, QString());
}

void TestClassTable::recentMean_data() {
    QTest::addColumn<QList<int>>("scores");
    QTest::addColumn<QString>("mean");
    QTest::newRow("none") << QList<int>{} << QString();
    QTest::newRow("one") << QList<int>{7} << u"7,0"_qs;
    QTest::newRow("two, half up") << QList<int>{12, 13} << u"12,5"_qs;
    QTest::newRow("three, rounded up") << QList<int>{25, 22, 12} << u"19,7"_qs;
    QTest::newRow("only the last five") << QList<int>{100, 1, 2, 3, 4, 5} << u"3,0"_qs;
    QTest::newRow("rounded down") << QList<int>{1, 1, 1, 1, 2} << u"1,2"_qs;
}

void TestClassTable::recentMean() {
    QFETCH(QList<int>, scores);
    QFETCH(QString, mean);
    PupilRow row;
    row.readable = true;
    row.scores = scores;
    QCOMPARE(cellText(row, Column::Mean), mean);
}

void TestClassTable::marks_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<QList<int>>("scores");
    QTest::addColumn<QDate>("lastSeries");
    QTest::addColumn<bool>("top");
    QTest::addColumn<bool>("strong");
    QTest::addColumn<bool>("idle");
    const QList<int> strong{3, 21, 22, 30, 25, 21};
    QTest::newRow("level 12") << 12 << QList<int>{} << QDate() << true << false << false;
    QTest::newRow("level 11") << 11 << QList<int>{} << QDate() << false << false << false;
    QTest::newRow("last five above 20")
        << 5 << strong << QDate(2026, 3, 10) << false << true << false;
    QTest::newRow("one of five at 20")
        << 5 << QList<int>{21, 22, 20, 25, 21} << QDate() << false << false << false;
    QTest::newRow("four above 20")
        << 5 << QList<int>{21, 22, 30, 25} << QDate() << false << false << false;
    QTest::newRow("13 days") << 5 << QList<int>{} << QDate(2026, 3, 2) << false << false << false;
    QTest::newRow("14 days") << 5 << QList<int>{} << QDate(2026, 3, 1) << false << false << true;
}

void TestClassTable::marks() {
    QFETCH(int, level);
    QFETCH(QList<int>, scores);
    QFETCH(QDate, lastSeries);
    PupilRow row;
    row.readable = true;
    row.level = level;
    row.scores = scores;
    row.lastSeries = lastSeries;
    QTEST(row.atTopLevel(), "top");
    QTEST(row.lastFiveAboveThreshold(), "strong");
    QTEST(row.idleSince(QDate(2026, 3, 15)), "idle");
}

void TestClassTable::confusionKinds_data() {
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("answered");
    QTest::addColumn<ConfusionKind>("kind");
    QTest::newRow("47 as 74") << 47 << 74 << ConfusionKind::SwappedDigits;
    QTest::newRow("40 as 4") << 40 << 4 << ConfusionKind::SwappedDigits;
    QTest::newRow("47 as 46") << 47 << 46 << ConfusionKind::UnitsOffByOne;
    QTest::newRow("47 as 48") << 47 << 48 << ConfusionKind::UnitsOffByOne;
    QTest::newRow("7 as 8") << 7 << 8 << ConfusionKind::UnitsOffByOne;
    QTest::newRow("47 as 37") << 47 << 37 << ConfusionKind::TensOffByOne;
    QTest::newRow("47 as 57") << 47 << 57 << ConfusionKind::TensOffByOne;
    QTest::newRow("7 as 17") << 7 << 17 << ConfusionKind::TensOffByOne;
    QTest::newRow("47 as 49") << 47 << 49 << ConfusionKind::Other;
    QTest::newRow("49 as 50") << 49 << 50 << ConfusionKind::UnitsOffByOne;
    QTest::newRow("9 as 10") << 9 << 10 << ConfusionKind::UnitsOffByOne;
    QTest::newRow("10 as 9") << 10 << 9 << ConfusionKind::UnitsOffByOne;
    QTest::newRow("29 as 30") << 29 << 30 << ConfusionKind::UnitsOffByOne;
    QTest::newRow("95 as 105") << 95 << 105 << ConfusionKind::TensOffByOne;
    QTest::newRow("12 as 21") << 12 << 21 << ConfusionKind::SwappedDigits;
    QTest::newRow("21 as 12") << 21 << 12 << ConfusionKind::SwappedDigits;
    QTest::newRow("47 as 84") << 47 << 84 << ConfusionKind::Other;
    QTest::newRow("44 as 45") << 44 << 45 << ConfusionKind::UnitsOffByOne;
    QTest::newRow("47 as 470") << 47 << 470 << ConfusionKind::Other;
    QTest::newRow("7 as 07") << 7 << 7 << ConfusionKind::LeadingZero;
}

void TestClassTable::confusionKinds() {
    QFETCH(int, shown);
    QFETCH(int, answered);
    QTEST(confusionKind(shown, answered), "kind");
}

void TestClassTable::gridCountsAndMedians() {
    const QList<JournalEntry> entries = {
        entry(2, 3, 47, "47", 900), entry(2, 3, 47, "74", 3000), entry(2, 3, 47, "47", 1100),
        entry(2, 3, 12, "12", 800), entry(2, 3, 12, "12", 1000), entry(2, 3, 12, "", 0),
        entry(2, 3, 0, "0", 500),   entry(2, 3, 99, "", 0),
    };
    const QuantityGrid grid = quantityGrid(entries);
    QCOMPARE(grid[47], (QuantityCell{3, 2, 1000, {{74, 1}}}));
    QCOMPARE(grid[12], (QuantityCell{2, 2, 900, {}}));
    QCOMPARE(grid[0], (QuantityCell{1, 1, 500, {}}));
    QCOMPARE(grid[99], QuantityCell{});
    QCOMPARE(grid[50], QuantityCell{});
}

void TestClassTable::quantityTips_data() {
    QTest::addColumn<QuantityCell>("cell");
    QTest::addColumn<QString>("tip");
    QTest::newRow("whole") << QuantityCell{6, 4, 2400, {{31, 2}}}
                           << u"13 : 4 justes sur 6, médiane 2,4 s, lu 31 ×2"_qs;
    QTest::newRow("one right") << QuantityCell{1, 1, 950, {}}
                               << u"13 : 1 juste sur 1, médiane 1,0 s"_qs;
    QTest::newRow("never right") << QuantityCell{3, 0, -1, {{14, 1}, {31, 2}}}
                                 << u"13 : 0 juste sur 3, lu 14 ×1, lu 31 ×2"_qs;
    QTest::newRow("never answered") << QuantityCell{} << u"13 : jamais répondu"_qs;
}

void TestClassTable::quantityTips() {
    QFETCH(QuantityCell, cell);
    QTEST(quantityTip(13, cell), "tip");
}

void TestClassTable::confusionsMostFrequentFirst() {
    const QList<JournalEntry> entries = {
        entry(2, 3, 47, "74", 900), entry(2, 3, 35, "36", 900), entry(2, 3, 47, "74", 900),
        entry(2, 3, 35, "36", 900), entry(2, 3, 35, "36", 900), entry(2, 3, 21, "31", 900),
        entry(2, 3, 21, "", 0),     entry(2, 3, 21, "21", 900), entry(2, 3, 8, "07", 900),
    };
    const QList<Confusion> expected = {
        {35, 36, 3, ConfusionKind::UnitsOffByOne},
        {47, 74, 2, ConfusionKind::SwappedDigits},
        {8, 7, 1, ConfusionKind::UnitsOffByOne},
        {21, 31, 1, ConfusionKind::TensOffByOne},
    };
    QCOMPARE(frequentConfusions(quantityGrid(entries), 10), expected);
    QCOMPARE(frequentConfusions(quantityGrid(entries), 2), expected.first(2));
}

void TestClassTable::playedSeriesAligned_data() {
    QTest::addColumn<QList<SeriesScore>>("recorded");
    QTest::addColumn<QList<JournalEntry>>("entries");
    QTest::addColumn<QList<PlayedSeries>>("played");
    const QDate day4(2026, 3, 4), day5(2026, 3, 5), day6(2026, 3, 6);
    const QList<SeriesScore> three = {{1, 25}, {2, 1}, {2, 2}};
    QTest::newRow("no journal") << three << QList<JournalEntry>{}
                                << QList<PlayedSeries>{
                                       {1, 25, {}, true}, {2, 1, {}, true}, {2, 2, {}, true}};
    QTest::newRow("journal of the last two")
        << three
        << QList<JournalEntry>{entry(4, 2, 5, "5", 9), entry(5, 2, 5, "5", 9),
                               entry(5, 2, 6, "6", 9)}
        << QList<PlayedSeries>{
               {1, 25, {}, true}, {2, 1, day4, true, false, 60}, {2, 2, day5, true, false, 60}};
    QTest::newRow("a series without points in between")
        << three
        << QList<JournalEntry>{entry(4, 2, 5, "5", 9), entry(5, 2, 5, "", 9),
                               entry(6, 2, 5, "5", 9), entry(6, 2, 6, "6", 9)}
        << QList<PlayedSeries>{{1, 25, {}, true},
                               {2, 1, day4, true, false, 60},
                               {2, 0, day5, false, false, 60},
                               {2, 2, day6, true, false, 60}};
    QTest::newRow("newest not in the journal")
        << three << QList<JournalEntry>{entry(4, 2, 5, "5", 9)}
        << QList<PlayedSeries>{{1, 25, {}, true}, {2, 1, day4, true, false, 60}, {2, 2, {}, true}};
    QTest::newRow("lowered level: the line names the level below")
        << QList<SeriesScore>{{2, 1}, {1, 2}}
        << QList<JournalEntry>{entry(4, 2, 5, "5", 9), entry(5, 2, 5, "5", 9),
                               entry(5, 2, 6, "6", 9)}
        << QList<PlayedSeries>{{2, 1, day4, true, false, 60}, {2, 2, day5, true, true, 60}};
    QTest::newRow("a results line lost: the journal's series counts")
        << QList<SeriesScore>{{2, 1}, {2, 1}}
        << QList<JournalEntry>{entry(4, 2, 5, "5", 9), entry(5, 3, 5, "5", 9),
                               entry(5, 3, 6, "6", 9), entry(6, 2, 5, "5", 9)}
        << QList<PlayedSeries>{{2, 1, day4, true, false, 60},
                               {3, 2, day5, false, false, 60},
                               {2, 1, day6, true, false, 60}};
    QTest::newRow("a journal line lost: the results file's score")
        << QList<SeriesScore>{{2, 1}, {2, 3}, {2, 1}}
        << QList<JournalEntry>{entry(4, 2, 5, "5", 9), entry(5, 2, 5, "5", 9),
                               entry(5, 2, 6, "6", 9), entry(6, 2, 5, "5", 9)}
        << QList<PlayedSeries>{{2, 1, day4, true, false, 60},
                               {2, 3, day5, true, false, 60},
                               {2, 1, day6, true, false, 60}};
    QTest::newRow("an odd line costs its own day only")
        << QList<SeriesScore>{{2, 1}, {7, 9}, {2, 1}}
        << QList<JournalEntry>{entry(4, 2, 5, "5", 9), entry(6, 2, 5, "5", 9)}
        << QList<PlayedSeries>{
               {2, 1, day4, true, false, 60}, {7, 9, {}, true}, {2, 1, day6, true, false, 60}};
}

void TestClassTable::playedSeriesAligned() {
    QFETCH(QList<SeriesScore>, recorded);
    QFETCH(QList<JournalEntry>, entries);
    QTEST(playedSeries(recorded, journalSeries(entries)), "played");
}

void TestClassTable::longHistoryWithOneOddSeries() {
    // 400 series; the journal lost a line of the 100th, and the 300th's results line was
    // altered: each still pairs with its series, and every series keeps its day.
    QList<SeriesScore> recorded;
    QList<JournalSeries> journal;
    const QDate first(2025, 9, 1);
    for (int k = 0; k < 400; ++k) {
        const int level = 1 + k / 40;
        const int score = 10 + k % 7;
        recorded.append({level, score});
        const int played = k == 100 ? score - 1 : k == 300 ? score + 1 : score;
        journal.append({JournalStamp::fromDateTime(first.addDays(k), 9, 0, 0), level, played, {}});
    }
    const QList<PlayedSeries> aligned = playedSeries(recorded, journal);
    QCOMPARE(aligned.size(), 400);
    QVERIFY(std::ranges::all_of(aligned, [](const PlayedSeries& series) {
        return series.day.isValid() && series.recorded;
    }));
    QCOMPARE(aligned[100], (PlayedSeries{3, recorded[100].score, first.addDays(100), true}));
    QCOMPARE(aligned[300], (PlayedSeries{8, recorded[300].score, first.addDays(300), true}));
    QCOMPARE(aligned.last().day, first.addDays(399));
}

void TestClassTable::pupilWithoutJournal() {
    SKIP_ON_WINDOWS("a name that Windows cannot hold");
    ElevesFolder eleves;
    writeClass(eleves);
    const PupilDetail bruno = pupilDetail(eleves.dataFolder(), u"Bruno"_qs);
    QVERIFY(bruno.readable);
    QVERIFY(!bruno.hasJournal);
    QVERIFY(bruno.journalProblem.isEmpty());
    const PupilDetail anna = pupilDetail(eleves.dataFolder(), u"Anna"_qs);
    QVERIFY(anna.hasJournal);
    QCOMPARE(anna.series.size(), 4);
    QCOMPARE(anna.grid[35], (QuantityCell{1, 0, -1, {{53, 1}}}));
    QCOMPARE(anna.confusions, (QList<Confusion>{{35, 53, 1, ConfusionKind::SwappedDigits}}));
    const PupilDetail fanny = pupilDetail(eleves.dataFolder(), u"Fanny"_qs);
    QCOMPARE(fanny.journalProblem, u"journal illisible : accès refusé"_qs);
}

void TestClassTable::trickyClassCsv() {
    ElevesFolder eleves;
    writeTrickyClass(eleves);
    QCOMPARE(classCsv(classTable(eleves.dataFolder())), kTrickyCsv);
}

void TestClassTable::trickyPupilPage() {
    ElevesFolder eleves;
    writeTrickyClass(eleves);
    const PupilDetail lea = pupilDetail(eleves.dataFolder(), u"Léa"_qs);
    // The lowered level's line shows the level played; the damaged line's series and the
    // series without points come from the journal.
    // Every line of a series at its start: none lasted a second.
    const QList<PlayedSeries> series = {{3, 22, QDate(2026, 3, 2), true, false, 0},
                                        {3, 8, QDate(2026, 3, 3), true, true, 0},
                                        {2, 15, QDate(2026, 3, 4), false, false, 0},
                                        {2, 21, QDate(2026, 3, 5), true, false, 0},
                                        {3, 0, QDate(2026, 3, 6), false, false, 0}};
    QCOMPARE(lea.series, series);
    QCOMPARE(lea.remark, u"1 ligne du fichier de résultats ignorée"_qs);
    QCOMPARE(lea.grid[13], (QuantityCell{6, 4, 2400, {{31, 2}}}));
    QCOMPARE(quantityTip(13, lea.grid[13]), u"13 : 4 justes sur 6, médiane 2,4 s, lu 31 ×2"_qs);
    QCOMPARE(lea.grid[9], (QuantityCell{1, 0, -1, {{10, 1}}}));
    QCOMPARE(lea.grid[20], QuantityCell{}); // unanswered at the bell
    const QList<Confusion> confusions = {{13, 31, 2, ConfusionKind::SwappedDigits},
                                         {9, 10, 1, ConfusionKind::UnitsOffByOne},
                                         {47, 74, 1, ConfusionKind::SwappedDigits}};
    QCOMPARE(lea.confusions, confusions);
    QCOMPARE(confusionKindText(ConfusionKind::UnitsOffByOne), u"une unité de trop ou de moins"_qs);
    const PupilDetail formula = pupilDetail(eleves.dataFolder(), u"=2+3"_qs);
    QCOMPARE(formula.remark, u"1 ligne du journal ignorée"_qs);
    QCOMPARE(formula.series.first().day, QDate(2026, 3, 9));
}

void TestClassTable::damagedLevelLineKeepsTheSeries() {
    ElevesFolder eleves;
    eleves.results(u"Noé"_qs,
                   "Niveau atteint :\nabc\n" + kHeading +
                       "\nNiveau 3 : 12 points.\nNiveau 3 : 25 points.\nNiveau 4 : 5 points.");
    eleves.journal(u"Noé"_qs, kJournalHead + journalSeriesText("2026-03-02 09:00:00", 4, 5));
    const PupilRow row = pupilRow(eleves.dataFolder(), u"Noé"_qs);
    QVERIFY(!row.readable);
    QCOMPARE(row.scores, (QList<int>{12, 25, 5}));
    QCOMPARE(
        classCsv({row}).split('\n').at(1),
        "No\xc3\xa9;;3;2026-03-02;5;25;14,0;ligne 2 illisible : \xc2\xab abc \xc2\xbb n'est pas "
        "un nombre;0;0;\r");
    const PupilDetail detail = pupilDetail(eleves.dataFolder(), u"Noé"_qs);
    QCOMPARE(detail.series.size(), 3);
    // Over a period without any of them: none, counted, not an empty cell.
    const PupilRow none = rowInPeriod(row, Period{QDate(2026, 4, 1), QDate(2026, 4, 30)});
    QCOMPARE(cellText(none, Column::Series), u"0"_qs);
}

void TestClassTable::levelAboveTwelve() {
    QCOMPARE(levelText(13), u"12 ✓"_qs);
    QCOMPARE(levelText(12), u"12"_qs);
    QVERIFY(passedTopLevel(13));
    QVERIFY(!passedTopLevel(12));
}

void TestClassTable::faultsInFrench_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("words");
    QTest::newRow("denied") << kAccessDenied << u"accès refusé"_qs;
    QTest::newRow("missing") << kFileNotFound << u"fichier ou dossier introuvable"_qs;
    QTest::newRow("full") << kDiskFull << u"disque plein"_qs;
    QTest::newRow("anything else") << u"boom"_qs << u"erreur inattendue"_qs;
}

void TestClassTable::faultsInFrench() {
    QFETCH(QString, message);
    QTEST(faultText(AppError(message)), "words");
    try {
        parseLevel(u"trois"_qs);
        QFAIL("no error");
    } catch (const AppError& error) {
        QCOMPARE(error.message(), u"\"trois\" is an invalid integer"_qs); // the pupils' words
        QCOMPARE(faultText(error), u"« trois » n'est pas un nombre"_qs);
    }
}

// A narrow column's title: words joined while no line is longer than the longest word.
void TestClassTable::titlesWordUnderWord_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("lines");
    QTest::newRow("mean") << u"moyenne des 5 dernières"_qs << u"moyenne\ndes 5\ndernières"_qs;
    QTest::newRow("week") << u"séries cette semaine"_qs << u"séries\ncette\nsemaine"_qs;
    QTest::newRow("two words") << u"dernier score"_qs << u"dernier\nscore"_qs;
    QTest::newRow("one word") << u"tendance"_qs << u"tendance"_qs;
}

void TestClassTable::titlesWordUnderWord() {
    QFETCH(QString, title);
    QFETCH(QString, lines);
    QCOMPARE(wordLines(title), lines);
}

QTEST_GUILESS_MAIN(TestClassTable)
#include "tst_classtable.moc"
