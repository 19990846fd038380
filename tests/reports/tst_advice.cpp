// SPDX-License-Identifier: GPL-3.0-or-later
// Advice judged on now: the recent answers at each pupil's level, the need that ranks every
// list, the parents' and the pupil's sentences, the groups and the week of classes written out
// by hand, and how the groups noted before did.

#include "adviceclass.h"
#include "classgroups.h"
#include "need.h"
#include "parentwording.h"
#include "periodtable.h"
#include "recentanswers.h"
#include "weekpage.h"
#include "wording.h"

#include <QtTest>

namespace {
GridAnswer answer(const QDate& day, int level, int number, bool right = true) {
    GridAnswer answer;
    answer.day = static_cast<qint32>(day.toJulianDay());
    answer.timeMs = 1000;
    answer.level = static_cast<qint8>(level);
    answer.number = static_cast<qint8>(number);
    answer.right = right;
    return answer;
}

// The days and quantities of the answers kept, as "2027-01-12:5".
QStringList described(const std::vector<GridAnswer>& answers) {
    QStringList words;
    for (const GridAnswer& answer : answers)
        words.append(QDate::fromJulianDay(answer.day).toString(Qt::ISODate) + u':' +
                     QString::number(answer.number));
    return words;
}

QStringList names(const QList<GroupMember>& members) {
    QStringList found;
    for (const GroupMember& member : members)
        found.append(member.name);
    return found;
}

const QDate kJan11(2027, 1, 11);
const QDate kJan12(2027, 1, 12);
} // namespace

class TestAdvice : public QObject {
    Q_OBJECT

private slots:
    void need_data();
    void need();
    void oftenMisread_data();
    void oftenMisread();
    void recentAnswers_data();
    void recentAnswers();
    void parentsSentences_data();
    void parentsSentences();
    void pupilsPageEncore_data();
    void pupilsPageEncore();
    void groupsOfNineteen();
    void groupsJudgedOnNow();
    void weekOfNineteen();
    void aTieOnTheWeekPage();
    void earlierGroups();
    void notesReadBack();
};

// The lower bound of the 95 % Wilson interval, worked out on a calculator.
void TestAdvice::need_data() {
    QTest::addColumn<int>("wrong");
    QTest::addColumn<int>("answered");
    QTest::addColumn<double>("need");
    QTest::newRow("none") << 0 << 0 << 0.0;
    QTest::newRow("2 in 2") << 2 << 2 << 0.3424;
    QTest::newRow("11 in 15") << 11 << 15 << 0.4805;
    QTest::newRow("10 in 14") << 10 << 14 << 0.4535;
    QTest::newRow("6 in 12") << 6 << 12 << 0.2538;
    QTest::newRow("6 in 7") << 6 << 7 << 0.4869;
    QTest::newRow("3 in 3") << 3 << 3 << 0.4385;
    QTest::newRow("0 in 20") << 0 << 20 << 0.0;
}

void TestAdvice::need() {
    QFETCH(int, wrong);
    QFETCH(int, answered);
    QFETCH(double, need);
    QVERIFY2(std::abs(needOf(wrong, answered) - need) < 5e-5,
             qPrintable(QString::number(needOf(wrong, answered))));
}

void TestAdvice::oftenMisread_data() {
    QTest::addColumn<int>("wrong");
    QTest::addColumn<int>("answered");
    QTest::addColumn<bool>("often");
    QTest::newRow("2 in 2: too few answers") << 2 << 2 << false;
    QTest::newRow("4 in 4: too few answers") << 4 << 4 << false;
    QTest::newRow("2 in 5") << 2 << 5 << true;
    QTest::newRow("1 in 5") << 1 << 5 << false;
    QTest::newRow("4 in 12: one in three, not more") << 4 << 12 << false;
    QTest::newRow("5 in 12") << 5 << 12 << true;
    QTest::newRow("11 in 15") << 11 << 15 << true;
}

void TestAdvice::oftenMisread() {
    QFETCH(int, wrong);
    QFETCH(int, answered);
    QTEST(::oftenMisread(wrong, answered), "often");
    // Ranked by need: the more sure share first, not the larger one.
    QVERIFY(moreNeeded(11, 15, 2, 2));
    QVERIFY(moreNeeded(6, 7, 6, 12));
    QVERIFY(!moreNeeded(3, 3, 3, 3));
}

void TestAdvice::recentAnswers_data() {
    QTest::addColumn<QList<GridAnswer>>("answers");
    QTest::addColumn<int>("fileLevel");
    QTest::addColumn<Period>("period");
    QTest::addColumn<int>("days");
    QTest::addColumn<QStringList>("kept");

    const QList<GridAnswer> promoted{answer(kJan11, 1, 5, false), answer(kJan11, 1, 6),
                                     answer(kJan12, 2, 5), answer(kJan12, 2, 15)};
    QTest::newRow("promoted yesterday: today's series only")
        << promoted << 2 << Period{} << kAdviceDays
        << QStringList{u"2027-01-12:5"_qs, u"2027-01-12:15"_qs};
    QTest::newRow("promoted, not played since: nothing")
        << promoted.first(2) << 2 << Period{} << kAdviceDays << QStringList{};
    QTest::newRow("a period ending before: the level then")
        << promoted << 2 << Period{{}, kJan11} << kAdviceDays
        << QStringList{u"2027-01-11:5"_qs, u"2027-01-11:6"_qs};
    QTest::newRow("a period narrows it")
        << QList<GridAnswer>{answer(kJan11, 2, 5), answer(kJan12, 2, 6)} << 2 << Period{kJan12, {}}
        << kAdviceDays << QStringList{u"2027-01-12:6"_qs};

    // The four weeks end on the last day played, whenever that was.
    const QList<GridAnswer> weeks{answer(QDate(2026, 12, 14), 4, 20),
                                  answer(QDate(2026, 12, 15), 4, 21), answer(kJan11, 4, 22)};
    QTest::newRow("four weeks of play") << weeks << 4 << Period{} << kAdviceDays
                                        << QStringList{u"2026-12-15:21"_qs, u"2027-01-11:22"_qs};
    QTest::newRow("two weeks of play")
        << weeks << 4 << Period{} << kGroupDays << QStringList{u"2027-01-11:22"_qs};

    // Level 5 is 10 to 49.
    QTest::newRow("outside the level's range")
        << QList<GridAnswer>{answer(kJan11, 5, 3), answer(kJan11, 5, 49), answer(kJan11, 5, 50)}
        << 5 << Period{} << kAdviceDays << QStringList{u"2027-01-11:49"_qs};
    QTest::newRow("lowered back: the run since")
        << QList<GridAnswer>{answer(kJan11, 3, 12), answer(kJan11, 4, 13), answer(kJan12, 3, 14)}
        << 3 << Period{} << kAdviceDays << QStringList{u"2027-01-12:14"_qs};
    QTest::newRow("past the top level: level 12's")
        << QList<GridAnswer>{answer(kJan11, 12, 70), answer(kJan11, 12, 20)} << 13 << Period{}
        << kAdviceDays << QStringList{u"2027-01-11:70"_qs};
    QTest::newRow("an unreadable level: the journal's")
        << QList<GridAnswer>{answer(kJan11, 2, 12)} << 0 << Period{} << kAdviceDays
        << QStringList{u"2027-01-11:12"_qs};
}

void TestAdvice::recentAnswers() {
    QFETCH(QList<GridAnswer>, answers);
    QFETCH(int, fileLevel);
    QFETCH(Period, period);
    QFETCH(int, days);
    const std::vector<GridAnswer> all(answers.begin(), answers.end());
    QTEST(described(::recentAnswers(all, fileLevel, period, days)), "kept");
}

void TestAdvice::parentsSentences_data() {
    QTest::addColumn<QString>("pupil");
    QTest::addColumn<Period>("period");
    QTest::addColumn<QStringList>("sentences");

    // Not "se trompe encore souvent sur 1, 5, 6 et 9": that was before level 1 was passed.
    QTest::newRow("Paul, promoted yesterday")
        << u"Paul"_qs << Period{}
        << QStringList{u"niveau 2 sur 12 : les quantités de 1 à 19"_qs,
                       u"3 séries du 11 janvier au 12 janvier"_qs,
                       u"s'entraîne à reconnaître les quantités de 1 à 19"_qs};
    // Nothing of 3 and 4, misread at level 3 in November.
    QTest::newRow("Adam, at level 5")
        << u"Adam"_qs << Period{}
        << QStringList{u"niveau 5 sur 12 : les quantités de 10 à 49"_qs,
                       u"3 séries du 10 novembre au 8 janvier"_qs,
                       u"se trompe encore souvent sur 23"_qs,
                       u"confond souvent 23 et 32 : les dizaines et les unités"_qs,
                       u"À la maison : montrez 2 dizaines et 3 unités avec des objets, et "
                       u"demandez combien."_qs};
    // In December he was at level 4, and read all of it right.
    QTest::newRow("Adam, up to December")
        << u"Adam"_qs << Period{{}, QDate(2026, 12, 31)}
        << QStringList{u"niveau 5 sur 12 : les quantités de 10 à 49"_qs,
                       u"2 séries du 10 novembre au 7 décembre"_qs,
                       u"s'entraîne à reconnaître les quantités de 10 à 39"_qs};
    // 33 is misread twice in 2: too few to say; 29 (11 in 15) before 23 (10 in 14).
    QTest::newRow("Lina")
        << u"Lina"_qs << Period{}
        << QStringList{u"niveau 4 sur 12 : les quantités de 10 à 39"_qs,
                       u"2 séries du 7 janvier au 8 janvier"_qs,
                       u"se trompe encore souvent sur 29 et 23"_qs,
                       u"confond souvent 23 et 32 : les dizaines et les unités"_qs,
                       u"confond souvent 29 et 92 : les dizaines et les unités"_qs,
                       u"confond souvent 28 et 29 : une unité d'écart"_qs,
                       u"À la maison : montrez 2 dizaines et 3 unités avec des objets, et "
                       u"demandez combien."_qs};
    // Since 8 January: 23 (10 in 14) before 29 (5 in 7).
    QTest::newRow("Lina since the 8th")
        << u"Lina"_qs << Period{QDate(2027, 1, 8), {}}
        << QStringList{u"niveau 4 sur 12 : les quantités de 10 à 39"_qs,
                       u"1 série le 8 janvier"_qs,
                       u"se trompe encore souvent sur 23 et 29"_qs,
                       u"confond souvent 23 et 32 : les dizaines et les unités"_qs,
                       u"confond souvent 28 et 29 : une unité d'écart"_qs,
                       u"À la maison : montrez 2 dizaines et 3 unités avec des objets, et "
                       u"demandez combien."_qs};
    QTest::newRow("Zoé, 8 answers")
        << u"Zoé"_qs << Period{}
        << QStringList{u"niveau 3 sur 12 : les quantités de 1 à 29"_qs, u"1 série le 12 janvier"_qs,
                       u"pas assez de séries récentes pour en dire plus"_qs};
}

void TestAdvice::parentsSentences() {
    QFETCH(QString, pupil);
    QFETCH(Period, period);
    ElevesFolder eleves;
    writeAdviceClass(eleves);
    const ParentWording wording = parentWording(pupilDetailIn(eleves.dataFolder(), pupil, period));
    QStringList sentences;
    for (const QString& words :
         {wording.level, wording.period, wording.tooLittle, wording.sure, wording.practice}) {
        if (!words.isEmpty())
            sentences.append(words);
    }
    sentences += wording.confusions;
    if (!wording.advice.isEmpty())
        sentences.append(wording.advice);
    QTEST(sentences, "sentences");
}

void TestAdvice::pupilsPageEncore_data() {
    QTest::addColumn<QString>("pupil");
    QTest::addColumn<QString>("encore");
    QTest::newRow("Paul") << u"Paul"_qs
                          << u"Rien de souvent mal lu (séries récentes au niveau 2)."_qs;
    QTest::newRow("Adam") << u"Adam"_qs
                          << u"Se trompe encore souvent sur 23 (séries récentes au niveau 5)."_qs;
    QTest::newRow("Lina")
        << u"Lina"_qs << u"Se trompe encore souvent sur 29 et 23 (séries récentes au niveau 4)."_qs;
    QTest::newRow("Zoé") << u"Zoé"_qs << u"Pas assez de séries récentes pour en dire plus."_qs;
}

void TestAdvice::pupilsPageEncore() {
    QFETCH(QString, pupil);
    ElevesFolder eleves;
    writeAdviceClass(eleves);
    QTEST(encoreText(pupilDetail(eleves.dataFolder(), pupil)), "encore");
}

// Sixteen of the nineteen made one ±1 error: a slip, no group. Counted by hand from
// adviceclass.h; "fois sur" is over the pupil's answers, or his answers to 10 to 19.
void TestAdvice::groupsOfNineteen() {
    ElevesFolder eleves;
    writeWeekClass(eleves);
    const QList<SupportGroup> groups = readClassGroups(eleves.dataFolder(), {}).groups;
    QCOMPARE(groups.size(), 3);

    // P01 to P08 swapped 10 times down to 3, over 30 answers down to 23.
    const SupportGroup& swaps = groups[0];
    QCOMPARE(groupTitle(swaps), u"Dizaines et unités inversées"_qs);
    QCOMPARE(names(swaps.members),
             (QStringList{u"P01"_qs, u"P02"_qs, u"P03"_qs, u"P04"_qs, u"P05"_qs, u"P06"_qs}));
    QCOMPARE(names(swaps.alsoConcerned), (QStringList{u"P07"_qs, u"P08"_qs}));
    QCOMPARE(evidenceText(swaps.members[0]), u"12 lu 21, 13 lu 31 : 10 fois sur 30"_qs);
    QCOMPARE(evidenceText(swaps.alsoConcerned[1]), u"19 lu 91 : 3 fois sur 23"_qs);
    // Over the six: 12 swapped 19 times in 31 answers, 13 11 in 17, 17 5 in 11, 14 4 in 10, 15
    // 3 in 9; 16 (3 in 9 as well, after 15 in the order of the answers) is the sixth.
    QCOMPARE(swaps.quantities, (QList<int>{12, 13, 17, 14, 15}));

    // P18 and P19: 8 in 20; P17 8 in 23, his "07" counted among his answers.
    const SupportGroup& units = groups[1];
    QCOMPARE(groupTitle(units), u"Une unité de trop ou de moins"_qs);
    QCOMPARE(names(units.members), (QStringList{u"P18"_qs, u"P19"_qs, u"P17"_qs}));
    QCOMPARE(units.alsoConcerned, QList<GroupMember>{});
    QCOMPARE(evidenceText(units.members[2]), u"12 lu 13 : 8 fois sur 23"_qs);
    QCOMPARE(units.quantities, QList<int>{12});

    // 10 to 19, passed at level 2: P17 to P19 misread 8 of 11, P01 11 of 21 and so on. P17's
    // third group, the zero in front (3 in 23), is his least needed: he is in two only.
    const SupportGroup& range = groups[2];
    QCOMPARE(groupTitle(range), u"Quantités déjà passées encore mal lues : de 10 à 19"_qs);
    QCOMPARE(names(range.members),
             (QStringList{u"P17"_qs, u"P18"_qs, u"P19"_qs, u"P01"_qs, u"P02"_qs, u"P03"_qs}));
    QCOMPARE(names(range.alsoConcerned),
             (QStringList{u"P04"_qs, u"P05"_qs, u"P06"_qs, u"P07"_qs, u"P08"_qs}));
    QCOMPARE(evidenceText(range.members[0]), u"12 lu 13 : 8 fois sur 11"_qs);
    QCOMPARE(evidenceText(range.members[3]), u"12 lu 21, 13 lu 31, 12 lu 13 : 11 fois sur 21"_qs);
    QCOMPARE(range.quantities, (QList<int>{12, 13, 14}));
    for (const SupportGroup& group : groups)
        QVERIFY(group.members.size() <= kGroupSize);
}

// Adam's 3 read 4 and 4 read 3 at level 3 in November make no group: at level 5 he swapped 23
// 3 times in 44 answers, fewer than one in 10. Lina qualifies three times (20 to 29: 21 wrong in
// 29; swaps 16 in 41; units 7 in 41) and keeps her two most needed; Zoé's 3 swaps in 8 answers
// are a habit.
void TestAdvice::groupsJudgedOnNow() {
    ElevesFolder eleves;
    writeAdviceClass(eleves);
    const QList<SupportGroup> groups = readClassGroups(eleves.dataFolder(), {}).groups;
    QStringList titles;
    for (const SupportGroup& group : groups)
        titles.append(groupTitle(group) + u" : "_qs + names(group.members).join(u", "_qs) +
                      u" ; "_qs + numbersText(group.quantities));
    QCOMPARE(
        titles,
        (QStringList{u"Dizaines et unités inversées : Lina, Zoé ; 23, 29 et 12"_qs,
                     u"Quantités déjà passées encore mal lues : de 10 à 19 : Zoé ; 12"_qs,
                     u"Quantités déjà passées encore mal lues : de 20 à 29 : Lina ; 29 et 23"_qs}));
}

void TestAdvice::weekOfNineteen() {
    ElevesFolder eleves;
    writeWeekClass(eleves);
    const WeekSummary week = readWeekSummary(eleves.dataFolder(), weekOf(QDate(2027, 1, 15)));
    QCOMPARE(week.played.size(), 19);
    QCOMPARE(week.groups, readClassGroups(eleves.dataFolder(), weekOf(QDate(2027, 1, 15))).groups);
    // 12: 59 wrong in 78; 13: 11 in 27; 17: 5 in 21; 14 and 18: 4 in 20. 7's "07" are no
    // misreading.
    QStringList misread;
    for (const WeekQuantity& quantity : week.misread)
        misread.append(
            u"%1 %2/%3"_qs.arg(quantity.quantity).arg(quantity.wrong).arg(quantity.answered));
    QCOMPARE(misread, (QStringList{u"12 59/78"_qs, u"13 11/27"_qs, u"17 5/21"_qs, u"14 4/20"_qs,
                                   u"18 4/20"_qs}));
    QCOMPARE(weekQuantityText(week.misread[1]), u"13 : lu faux 11 fois sur 27 — P01, P02, P05"_qs);
    QVERIFY(weekQuantityText(week.misread[0])
                .startsWith(u"12 : lu faux 59 fois sur 78 — P17, P18, P19, P01, P02"_qs));
    QCOMPARE(weekGroupText(week.groups[1]),
             u"Une unité de trop ou de moins : P18 (8 fois sur 20), P19 (8 fois sur 20), P17 (8 "
             u"fois sur 23) ; à apporter : 12"_qs);
    QVERIFY(weekGroupText(week.groups[0])
                .endsWith(u" ; à apporter : 12, 13, 17, 14 et 15 ; aussi concernés : P07, P08"_qs));
}

// 3 with 6 wrong of 12 against 39 with 6 of 7: the surer need first, not the smaller number.
void TestAdvice::aTieOnTheWeekPage() {
    ElevesFolder eleves;
    QList<Typed> small;
    for (int n = 3; n <= 7; ++n)
        small += QList<Typed>{{n, QByteArray::number(n + 1), 6}, {n, QByteArray::number(n), 6}};
    eleves.results(u"Ana"_qs, registered(1));
    eleves.journal(u"Ana"_qs, kJournalHead + seriesLines("2027-01-11 09:00", 1, small));
    eleves.results(u"Bob"_qs, registered(6));
    eleves.journal(u"Bob"_qs, kJournalHead + seriesLines("2027-01-11 10:00", 6,
                                                         {{39, "93", 6}, {39, "39", 1}}));
    const WeekSummary week = readWeekSummary(eleves.dataFolder(), weekOf(kJan12));
    QList<int> quantities;
    for (const WeekQuantity& quantity : week.misread)
        quantities.append(quantity.quantity);
    QCOMPARE(quantities, (QList<int>{39, 3, 4, 5, 6}));
}

// Groups noted by hand; their pupils' right answers on their quantities recounted from
// adviceclass.h, at any level.
void TestAdvice::earlierGroups() {
    ElevesFolder eleves;
    writeAdviceClass(eleves);
    QDir(eleves.path()).mkpath(u"Suivi"_qs);
    QFile notes(eleves.path() + u"/Suivi/groupes.csv"_qs);
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write("date;groupe;\xc3\xa9l\xc3\xa8ves;quantit\xc3\xa9s\n"
                // Adam's 3 and 4: none before; 5 right of 12 on 10 November.
                "2026-11-09 16:00:00;unite;Adam;3 4\n"
                // Lina's 23 and 29: 2 right of 8 on the 7th; 6 of 21 on the 8th. Nobody is
                // called Personne.
                "2027-01-07 16:30:00;inversees;Lina;Personne;23 29\n"
                // The same group exported again that day: once.
                "2027-01-07 16:45:00;inversees;Lina;Personne;23 29\n"
                "2027-01-07 16:50:00;nimporte;Lina;23\n"
                "2027-01-08 17:00:00;zero;Zo;12");
    notes.close();
    const ClassGroups groups = readClassGroups(eleves.dataFolder(), {});
    QCOMPARE(groups.notesProblem, QString());
    QCOMPARE(groups.earlier.size(), 2);
    const GroupOutcome& lina = groups.earlier[0];
    QCOMPARE(lina.rightBefore, 2);
    QCOMPARE(lina.answeredBefore, 8);
    QCOMPARE(lina.rightSince, 6);
    QCOMPARE(lina.answeredSince, 21);
    QCOMPARE(outcomeText(lina), u"avant 25 %, depuis 29 %"_qs);
    QCOMPARE(noteText(lina.note),
             u"Noté le 07/01/2027 : Dizaines et unités inversées (23 et 29) — Lina, Personne"_qs);
    const GroupOutcome& adam = groups.earlier[1];
    QCOMPARE(adam.answeredBefore, 0);
    QCOMPARE(adam.rightSince, 5);
    QCOMPARE(adam.answeredSince, 12);
    QCOMPARE(outcomeText(adam), u"avant : aucune réponse, depuis 42 %"_qs);
    const QByteArray csv = groupsCsv(groups);
    QVERIFY2(
        csv.contains(QString(u"\r\n\r\nnoté le;groupe;quantités;élèves;avant;depuis\r\n"
                             "2027-01-07;Dizaines et unités inversées;23 et 29;Lina, "
                             "Personne;25 %;29 %\r\n"
                             "2026-11-09;Une unité de trop ou de moins;3 et 4;Adam;;42 %\r\n"_qs)
                         .toUtf8()),
        csv.constData());
}

// Noted as printed, read back the same, kill-safe as the level notes are.
void TestAdvice::notesReadBack() {
    ElevesFolder eleves;
    writeWeekClass(eleves);
    const QList<SupportGroup> groups = readClassGroups(eleves.dataFolder(), {}).groups;
    const QString path = groupNotesPath(eleves.dataFolder());
    QCOMPARE(path, eleves.path() + u"/Suivi/groupes.csv"_qs);
    const JournalStamp at = JournalStamp::fromDateTime(kJan12, 16, 30, 0);
    appendGroupNotes(path, groups, at);
    QCOMPARE(
        fileBytes(path).split('\n').mid(0, 3),
        (QList<QByteArray>{"date;groupe;\xc3\xa9l\xc3\xa8ves;quantit\xc3\xa9s",
                           "2027-01-12 16:30:00;inversees;P01;P02;P03;P04;P05;P06;12 13 17 14 15",
                           "2027-01-12 16:30:00;unite;P18;P19;P17;12"}));
    // A kill cut the next note: it reads as none, and the one after starts on its own line.
    QFile file(path);
    QVERIFY(file.open(QIODevice::Append));
    file.write("2027-01-13 09:00:00;unite;P18;P1");
    file.close();
    appendGroupNotes(path, groups.mid(1, 1),
                     JournalStamp::fromDateTime(QDate(2027, 1, 14), 8, 0, 0));
    const QList<GroupNote> notes = readGroupNotes(path);
    QCOMPARE(notes.size(), 4);
    QCOMPARE(notes[3].at, JournalStamp::fromDateTime(QDate(2027, 1, 14), 8, 0, 0));
    QCOMPARE(names(notes[3].group.members), (QStringList{u"P18"_qs, u"P19"_qs, u"P17"_qs}));
    QCOMPARE(notes[0].group.quantities, (QList<int>{12, 13, 17, 14, 15}));
    QCOMPARE(notes[2].group.tens, 1);
    QVERIFY(!notes[2].group.kind);
    // A name holding ';' is quoted, and read back whole.
    GroupNote odd{
        at, {ConfusionKind::LeadingZero, -1, {{u"Zoé; \"la grande\""_qs, 0, 0, {}}}, {}, {7}}};
    QCOMPARE(groupNoteLine(odd),
             QByteArray("2027-01-12 16:30:00;zero;\"Zo\xc3\xa9; \"\"la grande\"\"\";7\n"));
    QCOMPARE(parseGroupNotes(groupNoteLine(odd)), QList<GroupNote>{odd});
}

QTEST_APPLESS_MAIN(TestAdvice)
#include "tst_advice.moc"
