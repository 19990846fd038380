// SPDX-License-Identifier: GPL-3.0-or-later
// The week's page of a small class, written here by hand.

#include "classgroups.h"
#include "groupsclass.h"
#include "weekpage.h"

#include <QtTest>

class TestWeekPage : public QObject {
    Q_OBJECT

private slots:
    void weekFromMonday_data();
    void weekFromMonday();
    void weekOfAClass();
    void aWeekWithoutSeries();
    void words();
};

void TestWeekPage::weekFromMonday_data() {
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("monday");
    // Sunday closes the week instead of opening one: 10 January goes back six days, to the 4th. 1
    // January 2027 is a Friday, so its Monday lies in the year before.
    QTest::newRow("Monday") << QDate(2027, 1, 4) << QDate(2027, 1, 4);
    QTest::newRow("Wednesday") << QDate(2027, 1, 6) << QDate(2027, 1, 4);
    QTest::newRow("Sunday") << QDate(2027, 1, 10) << QDate(2027, 1, 4);
    QTest::newRow("across the year") << QDate(2027, 1, 1) << QDate(2026, 12, 28);
}

void TestWeekPage::weekFromMonday() {
    QFETCH(QDate, today);
    QFETCH(QDate, monday);
    // The period ends today, not on the coming Sunday. The parentheses keep the macro from
    // splitting its arguments at the comma inside the braces.
    QCOMPARE(weekOf(today), (Period{monday, today}));
}

void TestWeekPage::weekOfAClass() {
    ElevesFolder eleves;
    writeGroupsClass(eleves);
    const Period week = weekOf(QDate(2027, 1, 6));
    const WeekSummary summary = readWeekSummary(eleves.dataFolder(), week);
    QCOMPARE(summary.period, week);
    QCOMPARE(summary.played, (QList<WeekPlayer>{{u"Anna"_qs, 1},
                                                {u"Bruno"_qs, 1},
                                                {u"Chloé"_qs, 1},
                                                {u"Denis"_qs, 1},
                                                {u"Emma"_qs, 1},
                                                {u"Fanny"_qs, 1}}));
    QCOMPARE(summary.notPlayed, (QStringList{u"Gaspard"_qs, u"Hugo"_qs}));
    // Hugo is listed although he played nothing this week: being blocked is not limited to the
    // period, as aWeekWithoutSeries() checks too.
    QCOMPARE(summary.blocked, QStringList{u"Hugo : bloqué au niveau 2 depuis 12 séries"_qs});
    // Chloé's "07" for 7 are a zero in front, no misreading: 7 is not among them; 12 and 47 are
    // on fewer than 5 answers. The most needed first: 13 wrong in 13, 3 in 5, 3 in 8, 3 in 20,
    // then 1 in 6.
    QCOMPARE(summary.misread, (QList<WeekQuantity>{{5, 13, 13, {u"Denis"_qs, u"Fanny"_qs}},
                                                   {16, 3, 5, {u"Anna"_qs}},
                                                   {25, 3, 8, {u"Bruno"_qs}},
                                                   {34, 3, 20, {u"Emma"_qs}},
                                                   {13, 1, 6, {u"Bruno"_qs}}}));
    QCOMPARE(summary.groups, readClassGroups(eleves.dataFolder(), week).groups);
    // Without this count, the comparison above would also pass on two empty lists.
    QCOMPARE(summary.groups.size(), 7);
}

void TestWeekPage::aWeekWithoutSeries() {
    ElevesFolder eleves;
    writeGroupsClass(eleves);
    // The week runs from 11 to 13 January, after the series of the class, so all eight pupils
    // count as not played.
    const WeekSummary summary = readWeekSummary(eleves.dataFolder(), weekOf(QDate(2027, 1, 13)));
    QCOMPARE(summary.played, QList<WeekPlayer>{});
    QCOMPARE(summary.notPlayed.size(), 8);
    QCOMPARE(summary.blocked.size(), 1);
    QCOMPARE(summary.misread, QList<WeekQuantity>{});
    QCOMPARE(summary.groups, QList<SupportGroup>{});
}

void TestWeekPage::words() {
    QCOMPARE(playerText({u"Zoé"_qs, 1}), u"Zoé (1 série)"_qs);
    QCOMPARE(playerText({u"Zoé"_qs, 3}), u"Zoé (3 séries)"_qs);
    // A name may hold the place markers of QString::arg(): they must come out as typed, not be
    // replaced by the count.
    QCOMPARE(playerText({u"Zoé %2 %1"_qs, 3}), u"Zoé %2 %1 (3 séries)"_qs);
    QCOMPARE(weekQuantityText({47, 9, 14, {u"Zoé"_qs, u"Léo"_qs}}),
             u"47 : lu faux 9 fois sur 14 — Zoé, Léo"_qs);
}

QTEST_APPLESS_MAIN(TestWeekPage)
#include "tst_weekpage.moc"
