// SPDX-License-Identifier: GPL-3.0-or-later
// The parents' wording: pupils' data made by hand, and the sentences a parent should read.

#include "parentwording.h"

#include <QtTest>

namespace {

// Quantities first..last answered recently `shown` times, `right` of them read right, in `ms`.
void fill(PupilDetail& detail, int first, int last, int shown, int right, int ms) {
    for (int n = first; n <= last; ++n) {
        // Adds only the difference from what the quantity already had, so filling it twice does
        // not count it twice: 4 answers, then 10, add 4 and then 6. The total stays the sum of the
        // grid.
        detail.recent.answers += shown - detail.recent.grid[n].answered;
        detail.recent.grid[n] = {shown, right, ms, {}};
    }
}

// A pupil whose recent answers are at his level; past the top level, at the top level's.
PupilDetail pupil(int level, int series, const QList<QDate>& knownDays) {
    // Builds a pupil without a journal; a test that needs recent answers sets hasJournal and calls
    // fill.
    PupilDetail detail;
    detail.readable = true;
    detail.level = level;
    // Level 13 means that all 12 are passed, and has no quantities of its own, so the recent
    // answers stay at level 12.
    detail.recent.level = std::min(level, 12);
    for (int i = 0; i < series; ++i)
        detail.series.append({level, 15, QDate(), true});
    // The known days go to the last series, the earlier ones keeping an invalid date: with 34
    // series and 3 days, indexes 31 to 33. There must not be more days than series, or the index
    // goes below 0.
    for (qsizetype i = 0; i < knownDays.size(); ++i)
        detail.series[series - knownDays.size() + i].day = knownDays[i];
    return detail;
}

// The kind is worked out from the two numbers, so a row cannot contradict it.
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
    void frenchOrderOfPages();
};

// Each row gives a pupil and every sentence expected of her. An empty string or list means that
// the page says nothing on that point.
void TestParentWording::sentences_data() {
    QTest::addColumn<PupilDetail>("detail");
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("period");
    QTest::addColumn<QString>("sure");
    QTest::addColumn<QString>("practice");
    QTest::addColumn<QStringList>("confusions");
    QTest::addColumn<QString>("advice");
    QTest::addColumn<QString>("tooLittle");

    PupilDetail steady = pupil(7, 34, {QDate(2026, 9, 8), QDate(2026, 11, 2), QDate(2026, 12, 14)});
    steady.hasJournal = true;
    fill(steady, 10, 29, 6, 6, 1400);
    // Six right in six, as for 10 to 29, but at 3600 ms instead of 1400: the range said to be read
    // quickly has to stop at 29.
    fill(steady, 30, 39, 6, 6, 3600); // right, but slowly
    // 47 was never shown recently: its 3 wrong answers are too few to tell; 12 read 20 five
    // times in 6 comes before 13 and 31 mixed 6 times in 12.
    steady.recent.confusions = {confusion(12, 20, 5), confusion(13, 31, 4), confusion(47, 48, 3),
                                confusion(35, 45, 3), confusion(31, 13, 2), confusion(60, 61, 2)};
    // Three confusions are told, the most frequent first, and the advice is built on the first
    // one: 12 gives 1 ten and 2 units.
    QTest::newRow("a term of play")
        << steady << u"niveau 7 sur 12 : les quantités de 10 à 69"_qs
        << u"34 séries du 8 septembre au 14 décembre"_qs
        << u"reconnaît vite et sans erreur les quantités de 10 à 29"_qs << QString()
        << QStringList{u"confond souvent 12 et 20"_qs,
                       u"confond souvent 13 et 31 : les dizaines et les unités"_qs,
                       u"confond souvent 35 et 45 : une dizaine d'écart"_qs}
        << u"À la maison : montrez 1 dizaine et 2 unités avec des objets, et demandez combien."_qs
        << QString();

    PupilDetail beginner = pupil(1, 1, {QDate(2026, 10, 1)});
    beginner.hasJournal = true;
    // One answer for each of 9 quantities. With so few, the confusion of 6 and 7, the practice and
    // the advice all give way to the tooLittle sentence.
    fill(beginner, 1, 9, 1, 0, 2000);
    beginner.recent.confusions = {confusion(6, 7, 2)};
    QTest::newRow("9 recent answers: too few")
        << beginner << u"niveau 1 sur 12 : les quantités de 1 à 9"_qs
        << u"1 série le 1er octobre"_qs << QString() << QString() << QStringList{} << QString()
        << u"pas assez de séries récentes pour en dire plus"_qs;

    PupilDetail nearly = pupil(12, 3, {});
    nearly.hasJournal = true;
    // 9 right in 10 is still sure, but worded "presque sans erreur"; the 8 in 10 of 70 ends the
    // range at 69.
    fill(nearly, 59, 69, 10, 9, 900);
    fill(nearly, 70, 70, 10, 8, 900);
    nearly.recent.confusions = {confusion(65, 75, 3), confusion(67, 76, 3)};
    QTest::newRow("nine in ten right, days unknown")
        << nearly << u"niveau 12 sur 12 : les quantités de 59 à 99"_qs << u"3 séries"_qs
        << u"reconnaît vite et presque sans erreur les quantités de 59 à 69"_qs << QString()
        << QStringList{u"confond souvent 65 et 75 : une dizaine d'écart"_qs,
                       u"confond souvent 67 et 76 : les dizaines et les unités"_qs}
        << u"À la maison : montrez 6 dizaines et 5 unités avec des objets, et faites compter "
           u"les dizaines de 10 en 10."_qs
        << QString();

    // Without a journal there are no answers to judge, and the page does not call them too few
    // either: tooLittle stays empty. Two series on the same day give "le", not "du ... au".
    PupilDetail unlogged = pupil(4, 12, {QDate(2026, 12, 3), QDate(2026, 12, 3)});
    QTest::newRow("no journal, one day")
        << unlogged << u"niveau 4 sur 12 : les quantités de 10 à 39"_qs
        << u"12 séries le 3 décembre"_qs << QString() << QString() << QStringList{} << QString()
        << QString();

    // The level sentence covers 1 to 99, while the sure range comes from the answers at level 12.
    PupilDetail past = pupil(13, 40, {QDate(2026, 9, 7), QDate(2027, 3, 5)});
    past.hasJournal = true;
    fill(past, 59, 99, 5, 5, 1200);
    QTest::newRow("past the top level")
        << past << u"a réussi les 12 niveaux : les quantités de 1 à 99"_qs
        << u"40 séries du 7 septembre au 5 mars"_qs
        << u"reconnaît vite et sans erreur les quantités de 59 à 99"_qs << QString()
        << QStringList{} << QString() << QString();

    // 33 (2 wrong in 4) and 52 (2 in 3) rest on too few answers to be "souvent".
    PupilDetail six = pupil(6, 20, {});
    six.hasJournal = true;
    // All right but at 4000 ms, so the sure range starts at 20, inside the level, and not at 10.
    fill(six, 10, 19, 5, 5, 4000);
    fill(six, 20, 29, 5, 5, 1500);
    fill(six, 33, 33, 4, 2, 2000);
    // 4 wrong in 6 is enough answers to be named as still misread, and the same 4 make the
    // confusion with 54.
    fill(six, 45, 45, 6, 2, 2000);
    fill(six, 52, 52, 3, 1, 2000);
    six.recent.confusions = {confusion(45, 54, 4), confusion(33, 34, 2)};
    QTest::newRow("level 6, sure in the middle of the level")
        << six << u"niveau 6 sur 12 : les quantités de 10 à 59"_qs << u"20 séries"_qs
        << u"reconnaît vite et sans erreur les quantités de 20 à 29"_qs
        << u"se trompe encore souvent sur 45"_qs
        << QStringList{u"confond souvent 45 et 54 : les dizaines et les unités"_qs}
        << u"À la maison : montrez 4 dizaines et 5 unités avec des objets, et demandez combien."_qs
        << QString();

    // A journal begun at level 4: the small quantities were never asked of it.
    PupilDetail seven = pupil(7, 30, {});
    seven.hasJournal = true;
    fill(seven, 10, 19, 4, 4, 1000);
    // 3 right in 4 is not sure, so the range ends at 19.
    fill(seven, 20, 39, 4, 3, 1000);
    fill(seven, 47, 47, 5, 1, 2500);
    fill(seven, 48, 48, 3, 1, 2500);
    // No right answer, hence no time: -1 stands for none.
    fill(seven, 61, 61, 2, 0, -1);
    fill(seven, 66, 66, 4, 2, 2500);
    fill(seven, 69, 69, 6, 3, 2500);
    // Both directions of a pair add up: 47 and 48 were mixed 3 + 1 = 4 times in 5 + 3 = 8 answers.
    // 69 read 96 twice in 6 is not told.
    seven.recent.confusions = {confusion(47, 48, 3), confusion(69, 96, 2), confusion(48, 47, 1)};
    // 47 (4 wrong in 5) before 69 (3 in 6); 48, 61 and 66 on fewer than 5 answers.
    QTest::newRow("level 7, still misreading at the level")
        << seven << u"niveau 7 sur 12 : les quantités de 10 à 69"_qs << u"30 séries"_qs
        << u"reconnaît vite et sans erreur les quantités de 10 à 19"_qs
        << u"se trompe encore souvent sur 47 et 69"_qs
        << QStringList{u"confond souvent 47 et 48 : une unité d'écart"_qs}
        << u"À la maison : montrez 4 dizaines et 7 unités avec des objets, et faites compter "
           u"les unités une à une."_qs
        << QString();

    PupilDetail eight = pupil(8, 25, {});
    eight.hasJournal = true;
    // 2 right in 3 is too low to be sure, and 3 answers are too few to be called misread. With
    // neither to tell, the practice sentence falls back on the whole range of the level.
    fill(eight, 30, 79, 3, 2, 2000);
    eight.recent.confusions = {confusion(38, 39, 2), confusion(39, 38, 1)};
    QTest::newRow("level 8, nothing sure nor badly read yet")
        << eight << u"niveau 8 sur 12 : les quantités de 30 à 79"_qs << u"25 séries"_qs << QString()
        << u"s'entraîne à reconnaître les quantités de 30 à 79"_qs
        << QStringList{u"confond souvent 38 et 39 : une unité d'écart"_qs}
        << u"À la maison : montrez 3 dizaines et 8 unités avec des objets, et faites compter "
           u"les unités une à une."_qs
        << QString();

    // "07" typed for 7 is no misreading: spoken of after the misreadings.
    PupilDetail zero = pupil(2, 6, {});
    zero.hasJournal = true;
    fill(zero, 14, 19, 4, 3, 2000);
    // Written straight into the grid because fill leaves the wrong answers empty: here 7 was typed
    // with a zero in front 5 times in 6, and 13 read 31 three times in 5.
    zero.recent.grid[7] = {6, 1, 900, {{7, 5}}};
    zero.recent.grid[13] = {5, 2, 1000, {{31, 3}}};
    // The direct writes bypass fill's count, so their 6 + 5 answers are added by hand.
    zero.recent.answers += 11;
    // A confusion of a number with itself stands for the zero in front. Its 5 times outnumber the
    // 3 of 13 and 31, yet it comes second, and 7 is not listed among the misread quantities.
    zero.recent.confusions = {confusion(13, 31, 3), confusion(7, 7, 5)};
    QTest::newRow("a zero in front")
        << zero << u"niveau 2 sur 12 : les quantités de 1 à 19"_qs << u"6 séries"_qs << QString()
        << u"se trompe encore souvent sur 13"_qs
        << QStringList{u"confond souvent 13 et 31 : les dizaines et les unités"_qs,
                       u"écrit souvent un zéro devant : 07 pour 7"_qs}
        << u"À la maison : montrez 1 dizaine et 3 unités avec des objets, et demandez combien."_qs
        << QString();
    PupilDetail zeroOnly = zero;
    zeroOnly.recent.grid[13] = {};
    // With no misreading left, the advice turns to writing the number without its zero.
    zeroOnly.recent.confusions = {confusion(7, 7, 5)};
    QTest::newRow("only a zero in front")
        << zeroOnly << u"niveau 2 sur 12 : les quantités de 1 à 19"_qs << u"6 séries"_qs
        << QString() << u"s'entraîne à reconnaître les quantités de 1 à 19"_qs
        << QStringList{u"écrit souvent un zéro devant : 07 pour 7"_qs}
        << u"À la maison : écrivez ensemble les nombres, sans zéro devant : 7 et non 07."_qs
        << QString();

    // Sure from 1 to 9 and over the whole of level 9: the level is what counts.
    PupilDetail nine = pupil(9, 50, {});
    nine.hasJournal = true;
    fill(nine, 59, 79, 4, 4, 2000);
    // Replaces the 4 answers just given to 70. Its one wrong answer in 10 changes the wording of
    // the whole range to "presque sans erreur", and is too rare to be told as a confusion.
    fill(nine, 70, 70, 10, 9, 2000);
    nine.recent.confusions = {confusion(70, 71, 1)};
    QTest::newRow("level 9, nearly flawless at the level")
        << nine << u"niveau 9 sur 12 : les quantités de 59 à 79"_qs << u"50 séries"_qs
        << u"reconnaît vite et presque sans erreur les quantités de 59 à 79"_qs << QString()
        << QStringList{} << QString() << QString();
}

void TestParentWording::sentences() {
    QFETCH(PupilDetail, detail);
    const ParentWording wording = parentWording(detail);
    // QTEST compares with the column of that name in the current row, so these names must match
    // those added in sentences_data.
    QTEST(wording.level, "level");
    QTEST(wording.period, "period");
    QTEST(wording.sure, "sure");
    QTEST(wording.practice, "practice");
    QTEST(wording.confusions, "confusions");
    QTEST(wording.advice, "advice");
    QTEST(wording.tooLittle, "tooLittle");
}

void TestParentWording::pageOnlyForAPupilWhoPlayed() {
    // One series is enough to have played, even with no day and no journal.
    QVERIFY(hasPlayed(pupil(2, 1, {})));
    QVERIFY(!hasPlayed(pupil(2, 0, {})));
    // A level line that cannot be read leaves the series, and the page says no level.
    PupilDetail unreadable = pupil(2, 1, {});
    unreadable.readable = false;
    QVERIFY(hasPlayed(unreadable));
    QCOMPARE(parentWording(unreadable).level, QString());
    QCOMPARE(parentWording(unreadable).period, u"1 série"_qs);
}

void TestParentWording::daysInWords() {
    // Only the first of the month takes "1er"; the 31st stays a plain number.
    QCOMPARE(dayInWords(QDate(2027, 2, 1)), u"1er février"_qs);
    QCOMPARE(dayInWords(QDate(2026, 8, 31)), u"31 août"_qs);
}

void TestParentWording::frenchOrderOfPages() {
    QList<PupilDetail> pupils;
    // Sorting by code point would give Adam, Emma, Zoé, Éloi, élodie. Here accents and capitals do
    // not separate the names: élodie comes before Éloi because d comes before o.
    for (const QString& name : {u"Zoé"_qs, u"élodie"_qs, u"Emma"_qs, u"Éloi"_qs, u"Adam"_qs}) {
        PupilDetail detail;
        detail.name = name;
        pupils.append(detail);
    }
    sortByName(pupils);
    QStringList names;
    for (const PupilDetail& pupil : pupils)
        names.append(pupil.name);
    QCOMPARE(names, (QStringList{u"Adam"_qs, u"élodie"_qs, u"Éloi"_qs, u"Emma"_qs, u"Zoé"_qs}));
}

// Runs the tests without creating an application object, so the code they call must not need one.
QTEST_APPLESS_MAIN(TestParentWording)
#include "tst_parentwording.moc"
