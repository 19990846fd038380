// The parents' wording: pupils' data made by hand, and the sentences a parent should read.

#include "parentwording.h"

#include <QtTest>

namespace {

// Quantities first..last answered `shown` times, `right` of them read right, in `ms`.
void fill(PupilDetail& detail, int first, int last, int shown, int right, int ms) {
    for (int n = first; n <= last; ++n)
        detail.grid[n] = {shown, right, ms, {}};
}

PupilDetail pupil(int level, int series, const QList<QDate>& knownDays) {
    PupilDetail detail;
    detail.readable = true;
    detail.level = level;
    for (int i = 0; i < series; ++i)
        detail.series.append({level, 15, QDate(), true});
    for (qsizetype i = 0; i < knownDays.size(); ++i)
        detail.series[series - knownDays.size() + i].day = knownDays[i];
    return detail;
}

Confusion confusion(int shown, int answered, int count) {
    return {shown, answered, count, confusionKind(shown, answered)};
}

} // namespace

class TestParentWording : public QObject {
    Q_OBJECT

private slots:
    void sentences_data();
    void sentences();
    void pageOnlyForAPupilWhoPlayed();
    void daysInWords();
};

void TestParentWording::sentences_data() {
    QTest::addColumn<PupilDetail>("detail");
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("period");
    QTest::addColumn<QString>("sure");
    QTest::addColumn<QStringList>("confusions");

    PupilDetail steady = pupil(7, 34, {QDate(2026, 9, 8), QDate(2026, 11, 2), QDate(2026, 12, 14)});
    steady.hasJournal = true;
    fill(steady, 1, 29, 6, 6, 1400);
    fill(steady, 30, 39, 6, 6, 3600); // right, but slowly
    steady.confusions = {confusion(12, 20, 5), confusion(13, 31, 4), confusion(47, 48, 3),
                         confusion(35, 45, 3), confusion(31, 13, 2), confusion(60, 61, 2)};
    QTest::newRow("a term of play") << steady << u"niveau 7 sur 12 : les quantités de 10 à 69"_qs
                                    << u"34 séries du 8 septembre au 14 décembre"_qs
                                    << u"reconnaît vite et sans erreur les quantités jusqu'à 29"_qs
                                    << QStringList{u"confond souvent 13 et 31 : les dizaines et "
                                                   u"les unités"_qs,
                                                   u"confond souvent 12 et 20"_qs,
                                                   u"confond souvent 47 et 48 : une unité "
                                                   u"d'écart"_qs};

    PupilDetail beginner = pupil(1, 1, {QDate(2026, 10, 1)});
    beginner.hasJournal = true;
    fill(beginner, 1, 9, 1, 0, 2000);
    beginner.confusions = {confusion(6, 7, 2)};
    QTest::newRow("one series, every answer missed")
        << beginner << u"niveau 1 sur 12 : les quantités de 1 à 9"_qs
        << u"1 série le 1er octobre"_qs
        << u"s'entraîne encore à reconnaître les petites quantités"_qs << QStringList{};

    PupilDetail nearly = pupil(12, 3, {});
    nearly.hasJournal = true;
    fill(nearly, 1, 9, 10, 9, 900);
    fill(nearly, 10, 10, 10, 8, 900);
    nearly.confusions = {confusion(35, 45, 3), confusion(53, 35, 3)};
    QTest::newRow("nine in ten right, days unknown")
        << nearly << u"niveau 12 sur 12 : les quantités de 59 à 99"_qs << u"3 séries"_qs
        << u"reconnaît vite et presque sans erreur les quantités jusqu'à 9"_qs
        << QStringList{u"confond souvent 35 et 45 : une dizaine d'écart"_qs,
                       u"confond souvent 35 et 53 : les dizaines et les unités"_qs};

    PupilDetail unlogged = pupil(4, 12, {QDate(2026, 12, 3), QDate(2026, 12, 3)});
    QTest::newRow("no journal, one day")
        << unlogged << u"niveau 4 sur 12 : les quantités de 10 à 39"_qs
        << u"12 séries le 3 décembre"_qs << QString() << QStringList{};
}

void TestParentWording::sentences() {
    QFETCH(PupilDetail, detail);
    const ParentWording wording = parentWording(detail);
    QTEST(wording.level, "level");
    QTEST(wording.period, "period");
    QTEST(wording.sure, "sure");
    QTEST(wording.confusions, "confusions");
}

void TestParentWording::pageOnlyForAPupilWhoPlayed() {
    QVERIFY(hasPlayed(pupil(2, 1, {})));
    QVERIFY(!hasPlayed(pupil(2, 0, {})));
    PupilDetail unreadable = pupil(2, 1, {});
    unreadable.readable = false;
    QVERIFY(!hasPlayed(unreadable));
}

void TestParentWording::daysInWords() {
    QCOMPARE(dayInWords(QDate(2027, 2, 1)), u"1er février"_qs);
    QCOMPARE(dayInWords(QDate(2026, 8, 31)), u"31 août"_qs);
}

QTEST_APPLESS_MAIN(TestParentWording)
#include "tst_parentwording.moc"
