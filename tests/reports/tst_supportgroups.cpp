// SPDX-License-Identifier: GPL-3.0-or-later
// The support groups of a small class whose groups are written here by hand.

#include "classfolder.h"
#include "classgroups.h"
#include "groupsclass.h"
#include "supportgroups.h"

#include <QtTest>

namespace {
// The kind comes from confusionKind() itself, so the expected groups pin the numbers shown,
// answered and counted, while the kind follows whatever that function says for the pair.
Confusion confusion(int shown, int answered, int count) {
    return {shown, answered, count, confusionKind(shown, answered)};
}

// The default period has two null dates and restricts nothing: groupsOfAClass() gets all seven
// groups with it.
QList<SupportGroup> groupsOf(const ElevesFolder& eleves, const Period& period = {}) {
    return readClassGroups(eleves.dataFolder(), period).groups;
}
} // namespace

class TestSupportGroups : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs this slot with the one of the same name without _data, and runs that one once
    // per row.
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
    // Most rows stand on either side of a boundary: level 4 has passed 29 but not 30, level 9 has
    // passed 79 but not 80. Level 0 means no level and passes nothing; past level 12, 99 still
    // counts as passed.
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

// Counted by hand from groupsclass.h: "fois sur" is over all the pupil's answers for a kind,
// over his answers to the range's quantities for a range. Fanny qualifies three times (swaps 3
// in 13, 1 to 9: 10 in 10, 10 to 19: 3 in 3) and is kept in her two most needed. Chloé's "07"
// is no misreading of 1 to 9. A range's quantities stay in its range: Fanny's 12 is not one of
// 1 to 9's.
void TestSupportGroups::groupsOfAClass() {
    ElevesFolder eleves;
    writeGroupsClass(eleves);
    // A member reads: name, times misread, answers counted, confusions. Anna's 5 is 3 + 2, and her
    // 9 takes in her answers to both 16 and 47; in the range 10 to 19 below, her 5 answers to 16
    // count alone.
    const SupportGroup anna{ConfusionKind::SwappedDigits,
                            -1,
                            {{u"Anna"_qs, 5, 9, {confusion(16, 61, 3), confusion(47, 74, 2)}}},
                            {},
                            {16, 47}};
    // Groups by kind come first, with -1 as their range; groups by range follow, with no kind and
    // their tens digit, 0 for 1 to 9. Inside a group the larger share goes first: Denis's 3 in 3
    // before Emma's 3 in 20.
    const QList<SupportGroup> expected{
        anna,
        {ConfusionKind::UnitsOffByOne,
         -1,
         {{u"Bruno"_qs, 3, 14, {confusion(25, 26, 2), confusion(25, 24, 1)}}},
         {},
         {25, 13}},
        {ConfusionKind::TensOffByOne,
         -1,
         {{u"Denis"_qs, 3, 3, {confusion(5, 15, 3)}},
          {u"Emma"_qs, 3, 20, {confusion(34, 44, 2), confusion(34, 24, 1)}}},
         {},
         {5, 34}},
        {ConfusionKind::LeadingZero, -1, {{u"Chloé"_qs, 4, 8, {confusion(7, 7, 4)}}}, {}, {7}},
        {std::nullopt, 0, {{u"Fanny"_qs, 10, 10, {confusion(5, 9, 10)}}}, {}, {5}},
        {std::nullopt,
         1,
         {{u"Fanny"_qs, 3, 3, {confusion(12, 21, 3)}}, {u"Anna"_qs, 3, 5, {confusion(16, 61, 3)}}},
         {},
         {12, 16}},
        {std::nullopt,
         2,
         {{u"Bruno"_qs, 3, 8, {confusion(25, 26, 2), confusion(25, 24, 1)}}},
         {},
         {25}},
    };
    const QList<SupportGroup> groups = groupsOf(eleves);
    // QCOMPARE leaves the test on a mismatch, so the loop below can't read past the end of
    // expected.
    QCOMPARE(groups.size(), expected.size());
    for (qsizetype i = 0; i < groups.size(); ++i)
        QCOMPARE(groups[i], expected[i]);
}

void TestSupportGroups::wordsAndCsv() {
    ElevesFolder eleves;
    writeGroupsClass(eleves);
    const ClassGroups groups = readClassGroups(eleves.dataFolder(), {});
    QCOMPARE(groupTitle(groups.groups[0]), u"Dizaines et unités inversées"_qs);
    QCOMPARE(evidenceText(groups.groups[0].members[0]), u"16 lu 61, 47 lu 74 : 5 fois sur 9"_qs);
    // The confusion holds 7 both as shown and as answered, since "07" has the value 7: the words
    // have to put the zero back.
    QCOMPARE(evidenceText(groups.groups[3].members[0]), u"7 lu 07 : 4 fois sur 8"_qs);
    QCOMPARE(groupTitle(groups.groups[4]), u"Quantités déjà passées encore mal lues : de 1 à 9"_qs);
    QCOMPARE(groupTitle(groups.groups[6]),
             u"Quantités déjà passées encore mal lues : de 20 à 29"_qs);
    for (const SupportGroup& group : groups.groups)
        QVERIFY(!groupWork(group).isEmpty());
    // One row per member, so a group's title and quantities repeat: seven groups make nine rows.
    // Semicolons split the fields, CRLF ends each row, the last one too, and the bytes are UTF-8
    // without a byte order mark.
    QCOMPARE(
        groupsCsv(groups),
        QString(
            u"groupe;quantités;élève;place;fois;sur;exemples\r\n"
            "Dizaines et unités inversées;16 et 47;Anna;groupe;5;9;16 lu 61, 47 lu 74\r\n"
            "Une unité de trop ou de moins;25 et 13;Bruno;groupe;3;14;25 lu 26, 25 lu 24\r\n"
            "Une dizaine de trop ou de moins;5 et 34;Denis;groupe;3;3;5 lu 15\r\n"
            "Une dizaine de trop ou de moins;5 et 34;Emma;groupe;3;20;34 lu 44, 34 lu 24\r\n"
            "Un zéro devant;7;Chloé;groupe;4;8;7 lu 07\r\n"
            "Quantités déjà passées encore mal lues : de 1 à 9;5;Fanny;groupe;10;10;5 lu 9\r\n"
            "Quantités déjà passées encore mal lues : de 10 à 19;12 et 16;Fanny;groupe;3;3;12 lu "
            "21\r\n"
            "Quantités déjà passées encore mal lues : de 10 à 19;12 et 16;Anna;groupe;3;5;16 lu "
            "61\r\n"
            "Quantités déjà passées encore mal lues : de 20 à 29;25;Bruno;groupe;3;8;25 lu 26, 25 "
            "lu 24\r\n"_qs)
            .toUtf8());
}

// Outside the period, nobody misread anything.
void TestSupportGroups::overAPeriod() {
    ElevesFolder eleves;
    writeGroupsClass(eleves);
    // A period that starts on 5 January finds nothing, and one that starts and ends on the 4th
    // finds all seven groups, so both bounds are inclusive.
    QCOMPARE(groupsOf(eleves, {QDate(2027, 1, 5), {}}), QList<SupportGroup>{});
    QCOMPARE(groupsOf(eleves, {QDate(2027, 1, 4), QDate(2027, 1, 4)}).size(), 7);
}

QTEST_APPLESS_MAIN(TestSupportGroups)
#include "tst_supportgroups.moc"
