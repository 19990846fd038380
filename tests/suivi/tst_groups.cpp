// SPDX-License-Identifier: GPL-3.0-or-later
// The support groups in the window and as CSV, and the options of the groups and the week.

#include "classwindow.h"
#include "groupsclass.h"
#include "groupsview.h"
#include "periodselector.h"
#include "program.h"
#include "pupilpage.h"
#include "testsupport.h"

#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QTest>

namespace {
// Indentation is kept as the list holds it: a pupil's line starts with four spaces, which tells it
// from the lines that head a group.
QStringList listLines(QListWidget* list) {
    QStringList lines;
    for (int row = 0; row < list->count(); ++row)
        lines.append(list->item(row)->text());
    return lines;
}
} // namespace

class TestGroups : public QObject {
    Q_OBJECT

private slots:
    void csvOfTheGroups();
    void wrongOptions_data();
    void wrongOptions();
    void groupsInTheWindow();
    void groupsFollowThePeriod();
    void earlierGroupsInTheWindow();
};

// The order of the two runs matters: the first export writes the notes that the second reads back
// and measures.
void TestGroups::csvOfTheGroups() {
    ElevesFolder eleves;
    writeGroupsClass(eleves);
    const Run run = runProgram({u"--csv"_qs, u"--groupes"_qs, eleves.path()});
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    const QList<QByteArray> lines = run.out.split('\n');
    QCOMPARE(lines.size(), 11); // the header, nine pupils' lines and the end
    // The CSV ends its lines in CR LF; splitting on LF alone leaves the CR at the end of each
    // piece, so the expected lines carry it.
    QCOMPARE(lines[0], QString(u"groupe;quantités;élève;place;fois;sur;exemples\r"_qs).toUtf8());
    QCOMPARE(
        lines[1],
        QString(u"Dizaines et unités inversées;16 et 47;Anna;groupe;5;9;16 lu 61, 47 lu 74\r"_qs)
            .toUtf8());
    // Exported, the groups are noted; the next export tells how they did. Anna read 16 and 47
    // right 4 times in 9 before; nobody has played since.
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    // Unlike the exported CSV, the notes end their lines in a bare LF and name a group by a short
    // key, "inversees", not by its printed title.
    const QString notes = QString::fromUtf8(fileBytes(eleves.path() + u"/Suivi/groupes.csv"_qs));
    QVERIFY2(notes.startsWith(u"date;groupe;élèves;quantités\n"_qs + today), qPrintable(notes));
    QVERIFY2(notes.contains(u";inversees;Anna;16 47\n"_qs), qPrintable(notes));
    QVERIFY(notes.contains(u";dizaine;Denis;Emma;5 34\n"_qs));
    QCOMPARE(notes.count(u'\n'), 8); // the header and seven groups
    // The period starts the day after the play of 4 January, so the first table is its header
    // alone, then a blank line and the table of noted groups.
    const Run later =
        runProgram({u"--csv"_qs, u"--groupes"_qs, u"--depuis"_qs, u"2027-01-05"_qs, eleves.path()});
    const QString earlier = QString::fromUtf8(later.out);
    QVERIFY2(earlier.startsWith(u"groupe;quantités;élève;place;fois;sur;exemples\r\n\r\n"
                                u"noté le;groupe;quantités;élèves;avant;depuis\r\n"_qs),
             qPrintable(earlier));
    // 4 in 9 is 44.4, printed as 44 %. Nothing follows the last semicolon because "depuis" has no
    // answers to count.
    QVERIFY2(earlier.contains(today + u";Dizaines et unités inversées;16 et 47;Anna;44 %;\r\n"_qs),
             qPrintable(earlier));
    // Denis read 5 wrong 3 times in 3, Emma 34 right 17 times in 20: 17 in 23.
    QVERIFY(earlier.contains(today +
                             u";Une dizaine de trop ou de moins;5 et 34;Denis, Emma;74 %;\r\n"_qs));
}

void TestGroups::wrongOptions_data() {
    QTest::addColumn<QStringList>("options");
    QTest::newRow("groups without --csv or --pdf") << QStringList{u"--groupes"_qs};
    QTest::newRow("week as CSV") << QStringList{u"--csv"_qs, u"--semaine"_qs};
    QTest::newRow("groups and quantities")
        << QStringList{u"--csv"_qs, u"--groupes"_qs, u"--quantites"_qs};
    QTest::newRow("week and groups")
        << QStringList{u"--pdf"_qs, u"x.pdf"_qs, u"--semaine"_qs, u"--groupes"_qs};
    QTest::newRow("week of a pupil")
        << QStringList{u"--pdf"_qs, u"x.pdf"_qs, u"--semaine"_qs, u"--eleve"_qs, u"Anna"_qs};
    QTest::newRow("groups twice") << QStringList{u"--csv"_qs, u"--groupes"_qs, u"--groupes"_qs};
}

// Exit code 2 with the usage on standard error means the options were refused. A crash would show
// as -1, which runProgram() gives for any exit that is not normal.
void TestGroups::wrongOptions() {
    QFETCH(QStringList, options);
    const Run run = runProgram(options);
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.err.startsWith("Usage : constellation-suivi"));
}

void TestGroups::groupsInTheWindow() {
    ElevesFolder eleves;
    writeGroupsClass(eleves);
    ClassWindow window(eleves.path());
    window.showGroups();
    // Checked before the event loop turns again; the QTRY_VERIFY below then runs it until the
    // reading is over.
    QVERIFY(window.groups()->loading());
    QTRY_VERIFY(!window.groups()->loading());
    QVERIFY(window.windowTitle().endsWith(u" — Les groupes"_qs));
    const QStringList lines = listLines(window.groups()->list());
    // One whole group: its title, what to bring, what to work on, then its only pupil, Anna, in
    // row 3.
    QCOMPARE(lines.mid(0, 4),
             (QStringList{u"Dizaines et unités inversées"_qs, u"À apporter : 16 et 47"_qs,
                          u"À travailler : Lire d'abord les briques de 10, puis les points, et "
                          "écrire le chiffre des dizaines en premier."_qs,
                          u"    Anna — 16 lu 61, 47 lu 74 : 5 fois sur 9"_qs}));
    QVERIFY(lines.contains(u"    Emma — 34 lu 44, 34 lu 24 : 3 fois sur 20"_qs));
    // Judged on the last two weeks of play unless the teacher asks for the whole period.
    QCOMPARE(window.groups()->spanChoice()->currentText(),
             u"Sur les deux dernières semaines de jeu"_qs);
    // A pupil's line is chosen first; Enter on it opens the page.
    QListWidget* list = window.groups()->list();
    QCOMPARE(list->currentItem()->text(), lines[3]);
    // The number of presses depends on the rows between Anna's line and Bruno's, so a line added
    // to or taken from a group's head changes it.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentItem()->text(), u"    Bruno — 25 lu 26, 25 lu 24 : 3 fois sur 14"_qs);
    QTest::keyClick(list, Qt::Key_Return);
    // shownPupil() is a pointer, tested here before the next line reads through it.
    QVERIFY(window.shownPupil());
    QCOMPARE(window.shownPupil()->name, u"Bruno"_qs);
}

void TestGroups::groupsFollowThePeriod() {
    ElevesFolder eleves;
    writeGroupsClass(eleves);
    ClassWindow window(eleves.path());
    window.showGroups();
    QTRY_VERIFY(!window.groups()->loading());
    QCOMPARE(window.groups()->groups().size(), 7);
    window.periodSelector()->setDays({QDate(2027, 1, 5), QDate(2027, 1, 8)});
    // This wait relies on setDays() having started the new reading before it returns. If loading()
    // were still false, the wait would end at once with the seven old groups in place.
    QTRY_VERIFY(!window.groups()->loading());
    QCOMPARE(window.groups()->groups(), QList<SupportGroup>{});
    // No rows at all, so no earlier groups either: nothing has been exported from this folder.
    QCOMPARE(window.groups()->list()->count(), 0);
}

// A group noted on 3 January by hand: Anna read 16 and 47 right 4 times in 9 on the 4th.
void TestGroups::earlierGroupsInTheWindow() {
    ElevesFolder eleves;
    writeGroupsClass(eleves);
    // The folder has to exist first, since opening a file for writing does not create its parents.
    QVERIFY(QDir(eleves.path()).mkpath(u"Suivi"_qs));
    writeBytes(eleves.path() + u"/Suivi/groupes.csv"_qs,
               "date;groupe;\xc3\xa9l\xc3\xa8ves;quantit\xc3\xa9s\n"
               "2027-01-03 16:30:00;inversees;Anna;16 47\n");
    ClassWindow window(eleves.path());
    window.showGroups();
    QTRY_VERIFY(!window.groups()->loading());
    const QStringList lines = listLines(window.groups()->list());
    // Noted groups come after the current ones, hence the last two rows. The play of the 4th falls
    // after the note of the 3rd, so "avant" has no answer and "depuis" has 4 in 9, 44 %.
    QCOMPARE(lines.mid(lines.size() - 2),
             (QStringList{u"Les groupes notés avant : la part de bonnes réponses de leurs élèves à "
                          u"leurs quantités, les deux semaines avant et depuis"_qs,
                          u"Noté le 03/01/2027 : Dizaines et unités inversées (16 et 47) — Anna : "
                          u"avant : aucune réponse, depuis 44 %"_qs}));
    // The whole period is one choice away, and read again at once.
    window.groups()->spanChoice()->setCurrentIndex(1);
    QVERIFY(window.groups()->loading());
    QTRY_VERIFY(!window.groups()->loading());
    QCOMPARE(window.groups()->days(), 28);
    QCOMPARE(window.groups()->groups().size(), 7);
}

// The window and its lists are widgets and need a full application object, which
// QTEST_GUILESS_MAIN would not create.
QTEST_MAIN(TestGroups)
#include "tst_groups.moc"
