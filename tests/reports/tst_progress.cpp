// SPDX-License-Identifier: GPL-3.0-or-later
// A pupil's progress as the teacher follows it: how fast she recognises each range of quantities
// month by month, and in the class table this week's play and the trend of her last series.
// Every figure below is counted by hand from the journals written here.

#include "classfolder.h"
#include "classquantities.h"
#include "classtable.h"
#include "periodtable.h"
#include "pupilpage.h"
#include "speedtrend.h"
#include "weekactivity.h"

#include <QtTest>

namespace {
// A series' lines, all of one day: each answer given as "HH:MM:SS", the quantity, the answer
// typed and its time.
struct Line {
    const char* at;
    int number;
    const char* answer;
    int ms;
};
QByteArray series(const char* day, const char* start, int level, const QList<Line>& lines) {
    const QByteArray prefix = QByteArray(day) + ' ';
    QByteArray text;
    for (const Line& line : lines)
        text +=
            journalText(prefix + line.at, prefix + start, level, line.number, line.answer, line.ms);
    return text;
}

// Anna. September: the first answer (900 ms) opens its series and 25 s is too long, a wrong
// answer and the one on screen at the bell have no time that counts: 2000, 2400, 2500, 2600,
// 3000 for 1-9, median 2.5 s. October: nothing. November: two series, their first answers
// left out: 1000, 1100, 1200, 1250, 1300, 1400, median 1225 ms, said 1.2 s; four answers for
// 10-49, too few. December: six for 10-49, median 2.5 s; four for 1-9, too few.
QByteArray annasJournal() {
    return kJournalHead +
           series("2026-09-14", "09:00:00", 1,
                  {{"09:00:02", 3, "3", 900},
                   {"09:00:05", 4, "4", 2000},
                   {"09:00:08", 5, "5", 2400},
                   {"09:00:11", 6, "6", 2600},
                   {"09:00:15", 7, "7", 3000},
                   {"09:00:18", 8, "8", 2500},
                   {"09:00:45", 9, "9", 25000},
                   {"09:00:48", 4, "5", 1500},
                   {"09:01:10", 2, "", 0}}) +
           series("2026-11-16", "09:00:00", 5,
                  {{"09:00:01", 7, "7", 400},
                   {"09:00:03", 8, "8", 1200},
                   {"09:00:05", 9, "9", 1100},
                   {"09:00:07", 6, "6", 1300},
                   {"09:00:11", 23, "23", 3000},
                   {"09:00:15", 31, "31", 3500}}) +
           series("2026-11-16", "10:00:00", 5,
                  {{"10:00:01", 2, "2", 300},
                   {"10:00:03", 5, "5", 1000},
                   {"10:00:05", 3, "3", 1400},
                   {"10:00:07", 4, "4", 1250},
                   {"10:00:11", 40, "40", 2800},
                   {"10:00:15", 45, "45", 4000}}) +
           series("2026-12-07", "09:00:00", 5,
                  {{"09:00:01", 12, "12", 100},
                   {"09:00:04", 12, "12", 3000},
                   {"09:00:07", 20, "20", 2600},
                   {"09:00:10", 33, "33", 2200},
                   {"09:00:13", 41, "41", 2400},
                   {"09:00:16", 18, "18", 2000},
                   {"09:00:19", 27, "27", 2800},
                   {"09:00:21", 1, "1", 900},
                   {"09:00:23", 2, "2", 900},
                   {"09:00:25", 3, "3", 900},
                   {"09:00:27", 4, "4", 900}});
}

// Bruno, September only: 1-9 in 3000, 3100, 3200, 3300, 3400 after his first answer: 3.2 s.
QByteArray brunosJournal() {
    return kJournalHead + series("2026-09-21", "09:00:00", 1,
                                 {{"09:00:02", 1, "1", 500},
                                  {"09:00:05", 2, "2", 3000},
                                  {"09:00:09", 3, "3", 3100},
                                  {"09:00:13", 4, "4", 3200},
                                  {"09:00:17", 5, "5", 3300},
                                  {"09:00:21", 6, "6", 3400}});
}

SpeedMonth monthOf(int year, int month, std::array<int, kSpeedRanges> medians,
                   std::array<int, kSpeedRanges> counts) {
    return {year, month, medians, counts};
}

// Series of a level with these scores, one a day from 1 December.
QList<PlayedSeries> played(int level, const QList<int>& scores) {
    QList<PlayedSeries> list;
    for (const int score : scores)
        list.append({level, score, QDate(2026, 12, 1).addDays(list.size()), true});
    return list;
}
} // namespace

class TestProgress : public QObject {
    Q_OBJECT

private slots:
    void speedOfAPupil();
    void speedOfTheClass();
    void speedOverAPeriod();
    void speedRanges_data();
    void speedRanges();

    void trend_data();
    void trend();
    void trendTip();
    void thisWeeksPlay();
};

void TestProgress::speedOfAPupil() {
    ElevesFolder eleves;
    eleves.results(u"Anna"_qs, recorded(5, {}));
    eleves.journal(u"Anna"_qs, annasJournal());
    const PupilDetail anna = pupilDetail(eleves.dataFolder(), u"Anna"_qs);
    const QList<SpeedMonth> months{
        monthOf(2026, 9, {2500, -1, -1}, {5, 0, 0}), monthOf(2026, 10, {-1, -1, -1}, {0, 0, 0}),
        monthOf(2026, 11, {1225, -1, -1}, {6, 4, 0}), monthOf(2026, 12, {-1, 2500, -1}, {4, 6, 0})};
    QCOMPARE(anna.speed.months, months);
    QCOMPARE(speedSentences(anna.speed),
             (QStringList{u"reconnaît les quantités de 1 à 9 en 1,2 s en novembre, contre 2,5 s "
                          "en septembre"_qs,
                          u"reconnaît les quantités de 10 à 49 en 2,5 s"_qs}));
}

void TestProgress::speedOfTheClass() {
    ElevesFolder eleves;
    eleves.results(u"Anna"_qs, recorded(5, {}));
    eleves.journal(u"Anna"_qs, annasJournal());
    eleves.results(u"Bruno"_qs, recorded(1, {}));
    eleves.journal(u"Bruno"_qs, brunosJournal());
    eleves.results(u"Chloé"_qs, recorded(1, {})); // no journal: no figure
    // September: the median of Anna's 2.5 s and Bruno's 3.2 s, two pupils.
    const QList<SpeedMonth> months{
        monthOf(2026, 9, {2850, -1, -1}, {2, 0, 0}), monthOf(2026, 10, {-1, -1, -1}, {0, 0, 0}),
        monthOf(2026, 11, {1225, -1, -1}, {1, 0, 0}), monthOf(2026, 12, {-1, 2500, -1}, {0, 1, 0})};
    const ClassQuantities read =
        readClassQuantities(eleves.dataFolder(), {}, nullptr, nullptr, true);
    QCOMPARE(read.speed.months, months);
    QList<PupilAnswers> kept;
    readClassQuantities(eleves.dataFolder(), {}, nullptr, &kept);
    QCOMPARE(classQuantitiesIn(kept, {}, true).speed, read.speed);
    // Only the class per quantity shows it: the groups and the week's page spare its counting.
    QVERIFY(readClassQuantities(eleves.dataFolder(), {}).speed.isEmpty());
    QCOMPARE(speedSentence(read.speed, 0),
             u"reconnaît les quantités de 1 à 9 en 1,2 s en novembre, contre 2,9 s en "
             "septembre"_qs);
}

void TestProgress::speedOverAPeriod() {
    ElevesFolder eleves;
    eleves.results(u"Anna"_qs, recorded(5, {}));
    eleves.journal(u"Anna"_qs, annasJournal());
    const PupilDetail november =
        pupilDetailIn(eleves.dataFolder(), u"Anna"_qs, {QDate(2026, 11, 1), QDate(2026, 11, 30)});
    QCOMPARE(november.speed.months,
             QList<SpeedMonth>{monthOf(2026, 11, {1225, -1, -1}, {6, 4, 0})});
    QCOMPARE(speedSentences(november.speed),
             QStringList{u"reconnaît les quantités de 1 à 9 en 1,2 s"_qs});
    const PupilDetail october =
        pupilDetailIn(eleves.dataFolder(), u"Anna"_qs, {QDate(2026, 10, 1), QDate(2026, 10, 31)});
    QVERIFY(october.speed.isEmpty());
    QCOMPARE(speedSentences(october.speed), QStringList{});
}

void TestProgress::speedRanges_data() {
    QTest::addColumn<int>("quantity");
    QTest::addColumn<int>("range");
    QTest::newRow("0") << 0 << -1;
    QTest::newRow("1") << 1 << 0;
    QTest::newRow("9") << 9 << 0;
    QTest::newRow("10") << 10 << 1;
    QTest::newRow("49") << 49 << 1;
    QTest::newRow("50") << 50 << 2;
    QTest::newRow("99") << 99 << 2;
    QTest::newRow("100") << 100 << -1;
}

void TestProgress::speedRanges() {
    QFETCH(int, quantity);
    QTEST(speedRangeOf(quantity), "range");
}

void TestProgress::trend_data() {
    QTest::addColumn<QList<PlayedSeries>>("series");
    QTest::addColumn<Trend>("trend");
    QTest::addColumn<std::optional<int>>("last");
    QTest::addColumn<std::optional<int>>("before");
    const QList<int> tens{10, 10, 10, 10, 10};
    QTest::newRow("none played") << QList<PlayedSeries>{} << Trend::None << std::optional<int>()
                                 << std::optional<int>();
    QTest::newRow("nine at the level")
        << played(3, {10, 10, 10, 10, 12, 12, 12, 12, 12}) << Trend::None << std::optional<int>()
        << std::optional<int>();
    QTest::newRow("two points more: up") << played(3, tens + QList<int>{12, 12, 12, 12, 12})
                                         << Trend::Up << std::optional(120) << std::optional(100);
    QTest::newRow("1.8 points more: flat")
        << played(3, tens + QList<int>{11, 12, 12, 12, 12}) << Trend::Flat << std::optional(118)
        << std::optional(100);
    QTest::newRow("two points less: down")
        << played(3, QList<int>{15, 16, 14, 15, 15} + QList<int>{13, 13, 13, 13, 13}) << Trend::Down
        << std::optional(130) << std::optional(150);
    QTest::newRow("only the last ten count")
        << played(3, QList<int>{30, 30} + tens + QList<int>{12, 12, 12, 12, 12}) << Trend::Up
        << std::optional(120) << std::optional(100);
    QTest::newRow("promoted three series ago: too few at the new level")
        << played(3, tens + QList<int>{12, 12, 12, 12, 22}) + played(4, {8, 9, 10}) << Trend::None
        << std::optional<int>() << std::optional<int>();
    QTest::newRow("a level below in between is left out")
        << played(5, {10, 10, 10, 10, 10, 12}) + played(4, {25, 25}) + played(5, {12, 12, 12, 12})
        << Trend::Up << std::optional(120) << std::optional(100);
}

void TestProgress::trend() {
    QFETCH(QList<PlayedSeries>, series);
    const RecentPlay recent = recentPlay(series, QDate(2027, 1, 6));
    QTEST(recent.trend, "trend");
    QTEST(recent.lastMeanTenths, "last");
    QTEST(recent.earlierMeanTenths, "before");
}

void TestProgress::trendTip() {
    const QList<int> tens{10, 10, 10, 10, 10};
    const RecentPlay recent = recentPlay(played(5, tens + QList<int>{12, 12, 13, 12, 12}), {});
    QCOMPARE(::trendTip(recent),
             u"↗ au niveau 5 : moyenne 12,2 sur les 5 dernières séries, contre 10,0.\n"
             "Tendance : moyenne des 5 dernières séries au niveau joué en dernier, contre les 5 "
             "d'avant : ↗ au moins 2 points de plus, ↘ au moins 2 points de moins, → entre les "
             "deux ; pas de flèche avant 10 séries à ce niveau."_qs);
    QCOMPARE(::trendTip(RecentPlay{}),
             u"Tendance : moyenne des 5 dernières séries au niveau joué en dernier, contre les 5 "
             "d'avant : ↗ au moins 2 points de plus, ↘ au moins 2 points de moins, → entre les "
             "deux ; pas de flèche avant 10 séries à ce niveau."_qs);
}

void TestProgress::thisWeeksPlay() {
    // Wednesday 6 January 2027: the week began on Monday the 4th.
    const QDate today(2027, 1, 6);
    ElevesFolder eleves;
    eleves.results(u"Anna"_qs, recorded(2, {"Niveau 1 : 22 points."}));
    // Sunday's series is last week's. Monday's at level 1 lasted 70 s to its bell, Tuesday's
    // at level 2 says 90 s, more than a series of 80 s can last, Wednesday's was left after
    // 40 s: three series, 190 s, 3 minutes.
    eleves.journal(u"Anna"_qs,
                   kJournalHead + series("2027-01-03", "09:00:00", 1, {{"09:01:10", 3, "", 0}}) +
                       series("2027-01-04", "09:00:00", 1,
                              {{"09:00:05", 3, "3", 1000}, {"09:01:10", 4, "", 0}}) +
                       series("2027-01-05", "10:00:00", 2,
                              {{"10:00:05", 13, "13", 1000}, {"10:01:30", 4, "", 0}}) +
                       series("2027-01-06", "09:00:00", 2, {{"09:00:40", 13, "31", 0}}));
    eleves.results(u"Bruno"_qs, recorded(1, {}));
    const QList<PupilRow> rows = classTableIn(eleves.dataFolder(), {}, nullptr, today);
    QCOMPARE(rows[0].recent.weekSeries, 3);
    QCOMPARE(rows[0].recent.weekSeconds, 190);
    QCOMPARE(cellText(rows[0], Column::WeekSeries), u"3"_qs);
    QCOMPARE(cellText(rows[0], Column::WeekMinutes), u"3"_qs);
    QCOMPARE(cellText(rows[1], Column::WeekSeries), u"0"_qs);
    QCOMPARE(cellText(rows[1], Column::WeekMinutes), u"0"_qs);
    // Whatever the period shown: last month's table still says this week's.
    const QList<PupilRow> december = classTableIn(
        eleves.dataFolder(), {QDate(2026, 12, 1), QDate(2026, 12, 31)}, nullptr, today);
    QCOMPARE(december[0].recent.weekSeries, 3);
    // In the CSV after the columns that were there before.
    const QByteArray csv = classCsv(rows);
    QVERIFY(csv.startsWith("\xc3\xa9l\xc3\xa8ve;niveau;s\xc3\xa9ries;derni\xc3\xa8re s\xc3\xa9rie;"
                           "dernier score;meilleur score;moyenne des 5 derni\xc3\xa8res;remarque;"
                           "s\xc3\xa9ries cette semaine;minutes cette semaine;tendance\r\n"));
    // Monday's series holds the results file's 22 points: 0, 22, 1 and 0, a mean of 5.75.
    QCOMPARE(csv.split('\n').at(1), "Anna;2;4;2027-01-06;0;22;5,8;;3;3;\r");
}

QTEST_APPLESS_MAIN(TestProgress)
#include "tst_progress.moc"
