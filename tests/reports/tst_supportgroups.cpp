// SPDX-License-Identifier: GPL-3.0-or-later
// The support groups of a small class whose groups are written here by hand.

#include "classfolder.h"
#include "groupsclass.h"
#include "supportgroups.h"

#include <QtTest>

namespace {
Confusion confusion(int shown, int answered, int count) {
    return {shown, answered, count, confusionKind(shown, answered)};
}
} // namespace

class TestSupportGroups : public QObject {
    Q_OBJECT

private slots:
    void passedQuantities_data();
    void passedQuantities();
    void groupsOfAClass();
    void wordsAndCsv();
    void overAPeriod();
};

void TestSupportGroups::passedQuantities_data() {
    QTest::addColumn<int>("quantity");
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("passed");
    QTest::newRow("level 1 passed nothing") << 5 << 1 << false;
    QTest::newRow("7 at level 2") << 7 << 2 << true;
    QTest::newRow("15 at level 2") << 15 << 2 << false;
    QTest::newRow("29 at level 4") << 29 << 4 << true;
    QTest::newRow("30 at level 4") << 30 << 4 << false;
    QTest::newRow("79 at level 9") << 79 << 9 << true;
    QTest::newRow("80 at level 9") << 80 << 9 << false;
    QTest::newRow("99 at level 12") << 99 << 12 << true;
    QTest::newRow("99 after level 12") << 99 << 13 << true;
    QTest::newRow("no level") << 5 << 0 << false;
}

void TestSupportGroups::passedQuantities() {
    QFETCH(int, quantity);
    QFETCH(int, level);
    QTEST(passedQuantity(quantity, level), "passed");
}

void TestSupportGroups::groupsOfAClass() {
    ElevesFolder eleves;
    writeGroupsClass(eleves);
    const QList<SupportGroup> expected{
        {GroupKind::SwappedDigits,
         -1,
         {{u"Anna"_qs, 5, 5, {confusion(16, 61, 3), confusion(47, 74, 2)}}}},
        {GroupKind::TensOffByOne,
         -1,
         {{u"Denis"_qs, 3, 3, {confusion(5, 15, 3)}},
          {u"Emma"_qs, 3, 3, {confusion(34, 44, 2), confusion(34, 24, 1)}}}},
        {GroupKind::UnitsOffByOne,
         -1,
         {{u"Bruno"_qs, 3, 4, {confusion(25, 26, 2), confusion(25, 24, 1)}}}},
        {GroupKind::LeadingZero, -1, {{u"Chloé"_qs, 4, 4, {confusion(7, 7, 4)}}}},
        {GroupKind::PassedRange,
         0,
         {{u"Fanny"_qs, 10, 10, {confusion(5, 9, 10)}}, {u"Chloé"_qs, 4, 8, {confusion(7, 7, 4)}}}},
        {GroupKind::PassedRange,
         1,
         {{u"Anna"_qs, 3, 5, {confusion(16, 61, 3)}}, {u"Fanny"_qs, 3, 3, {confusion(12, 21, 3)}}}},
        {GroupKind::PassedRange,
         2,
         {{u"Bruno"_qs, 3, 8, {confusion(25, 26, 2), confusion(25, 24, 1)}}}},
    };
    const QList<SupportGroup> groups = readSupportGroups(eleves.dataFolder(), {});
    QCOMPARE(groups.size(), expected.size());
    for (qsizetype i = 0; i < groups.size(); ++i)
        QCOMPARE(groups[i], expected[i]);
}

void TestSupportGroups::wordsAndCsv() {
    ElevesFolder eleves;
    writeGroupsClass(eleves);
    const QList<SupportGroup> groups = readSupportGroups(eleves.dataFolder(), {});
    QCOMPARE(groupTitle(groups[0]), u"Dizaines et unités inversées"_qs);
    QCOMPARE(evidenceText(groups[0].members[0]), u"16 lu 61, 47 lu 74 : 5 fois sur 5"_qs);
    QCOMPARE(evidenceText(groups[3].members[0]), u"7 lu 07 : 4 fois sur 4"_qs);
    QCOMPARE(groupTitle(groups[4]), u"Quantités déjà passées encore mal lues : de 1 à 9"_qs);
    QCOMPARE(groupTitle(groups[6]), u"Quantités déjà passées encore mal lues : de 20 à 29"_qs);
    for (const SupportGroup& group : groups)
        QVERIFY(!groupWork(group).isEmpty());
    QCOMPARE(
        groupsCsv(groups),
        QString(
            u"groupe;élève;fois;sur;exemples\r\n"
            "Dizaines et unités inversées;Anna;5;5;16 lu 61, 47 lu 74\r\n"
            "Une dizaine de trop ou de moins;Denis;3;3;5 lu 15\r\n"
            "Une dizaine de trop ou de moins;Emma;3;3;34 lu 44, 34 lu 24\r\n"
            "Une unité de trop ou de moins;Bruno;3;4;25 lu 26, 25 lu 24\r\n"
            "Un zéro devant;Chloé;4;4;7 lu 07\r\n"
            "Quantités déjà passées encore mal lues : de 1 à 9;Fanny;10;10;5 lu 9\r\n"
            "Quantités déjà passées encore mal lues : de 1 à 9;Chloé;4;8;7 lu 07\r\n"
            "Quantités déjà passées encore mal lues : de 10 à 19;Anna;3;5;16 lu 61\r\n"
            "Quantités déjà passées encore mal lues : de 10 à 19;Fanny;3;3;12 lu 21\r\n"
            "Quantités déjà passées encore mal lues : de 20 à 29;Bruno;3;8;25 lu 26, 25 lu 24\r\n"_qs)
            .toUtf8());
}

// Outside the period, nobody misread anything.
void TestSupportGroups::overAPeriod() {
    ElevesFolder eleves;
    writeGroupsClass(eleves);
    QCOMPARE(readSupportGroups(eleves.dataFolder(), {QDate(2027, 1, 5), {}}),
             QList<SupportGroup>{});
    QCOMPARE(readSupportGroups(eleves.dataFolder(), {QDate(2027, 1, 4), QDate(2027, 1, 4)}).size(),
             7);
}

QTEST_APPLESS_MAIN(TestSupportGroups)
#include "tst_supportgroups.moc"
