// The support groups of a small class whose groups are written here by hand.

#include "classfolder.h"
#include "supportgroups.h"

#include <QtTest>

namespace {
// count answers of a quantity, all typed the same, in a series of 2027-01-04 at that level.
QByteArray answers(int level, int number, const QByteArray& typed, int count) {
    QByteArray lines;
    const bool right = typed == QByteArray::number(number);
    for (int i = 0; i < count; ++i)
        lines += "2027-01-04 09:00:" + QByteArray::number(10 + i).rightJustified(2, '0') +
                 ";2027-01-04 09:00:00;" + QByteArray::number(level) + ';' +
                 QByteArray::number(number) + ';' + typed + ';' + (right ? "1" : "0") + ";1500\n";
    return lines;
}

void writeGroupsClass(ElevesFolder& eleves) {
    eleves.results(u"Anna"_qs, registered(7));
    eleves.journal(u"Anna"_qs, kJournalHead + answers(7, 16, "61", 3) + answers(7, 16, "16", 2) +
                                   answers(7, 47, "74", 2) + answers(7, 47, "47", 2));
    // One swap only: a slip; the units are a habit, and 25 is a quantity he has passed.
    eleves.results(u"Bruno"_qs, registered(4));
    eleves.journal(u"Bruno"_qs, kJournalHead + answers(4, 25, "26", 2) + answers(4, 25, "24", 1) +
                                    answers(4, 25, "25", 5) + answers(4, 13, "31", 1) +
                                    answers(4, 13, "13", 5));
    eleves.results(u"Chloé"_qs, registered(2));
    eleves.journal(u"Chloé"_qs, kJournalHead + answers(2, 7, "07", 4) + answers(2, 7, "7", 4));
    // At level 1 nothing is passed yet.
    eleves.results(u"Denis"_qs, registered(1));
    eleves.journal(u"Denis"_qs, kJournalHead + answers(1, 5, "15", 3));
    // Three misreadings of 34 out of 20 answers, fewer than one in four: not 30 to 39 again; but
    // all her misreadings are a ten too many or too few.
    eleves.results(u"Emma"_qs, registered(6));
    eleves.journal(u"Emma"_qs, kJournalHead + answers(6, 34, "44", 2) + answers(6, 34, "24", 1) +
                                   answers(6, 34, "34", 17));
    // Three swaps among thirteen misreadings: fewer than one in four.
    eleves.results(u"Fanny"_qs, registered(3));
    eleves.journal(u"Fanny"_qs, kJournalHead + answers(3, 12, "21", 3) + answers(3, 5, "9", 10));
    eleves.results(u"Gaspard"_qs, registered(3));
}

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
