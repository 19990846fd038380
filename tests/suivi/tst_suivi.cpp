// SPDX-License-Identifier: GPL-3.0-or-later
// The teachers' program: its command line run as a process, and its window driven through its
// handlers on the offscreen platform.

#include "arguments.h"
#include "classfolder.h"
#include "classmodel.h"
#include "classreader.h"
#include "classwindow.h"
#include "comparisonview.h"
#include "french.h"
#include "levelsview.h"
#include "periodselector.h"
#include "presencemarks.h"
#include "program.h"
#include "pupilpageview.h"
#include "quantitiesclass.h"
#include "quantitiesview.h"
#include "testsupport.h"
#include "unprivileged.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QDirIterator>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QProcess>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <clocale>
#include <sys/stat.h>

namespace {

// The row of the table, as shown (sorted and filtered), that names the pupil.
QModelIndex rowOf(QTableView* table, const QString& name) {
    // Walks the view's own model, so rows are counted as sorted and filtered; a name that is
    // absent or filtered out gives an invalid index. The index is not persistent: look the row up
    // again after a sort, a filter or a reread instead of keeping the old one. Other columns are
    // reached with siblingAtColumn.
    QAbstractItemModel* model = table->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, 0).data().toString() == name)
            return model->index(row, 0);
    }
    return {};
}

} // namespace

// The command line is tested through runProgram, which starts the real program; the window is
// built in this process and its handlers are called directly. A class of a few pupils is in the
// table as soon as the window is built, while one of a hundred or more is read in the background,
// so tests on such a class wait for loading() to end before they look at rows.
class TestSuivi : public QObject {
    Q_OBJECT

private slots:
    void csvOnStandardOutput();
    void csvOfMissingFolder_data();
    void csvOfMissingFolder();
    void reversedPeriodRefused_data();
    void reversedPeriodRefused();
    void reversedPeriodInTheWindow();
    void help();
    void withoutItsWindowProgram();
    void csvOfAHostileClass();
    void csvOfUnreadableFolder();
    void csvOfAPeriodOrOfTheQuantities_data();
    void csvOfAPeriodOrOfTheQuantities();
    void wrongOptions_data();
    void wrongOptions();
    void pdfNeverAmongThePupilsFiles_data();
    void pdfNeverAmongThePupilsFiles();

    void windowShowsTheClass();
    void filterOnNames();
    void choosingARowShowsThePage();
    void exportsAreTheSameBytes();
    void pdfOfTableAndPage();
    void largeClassLoadsBehindAProgressBar();
    void rereadDuringAReadingFollowsIt();
    void quantitiesLeadToAPupilsPage();
    void nameWithAPercentInAGroup();
    void periodChangesEveryView();
    void twoPeriodsSideBySide();
    void levelsAndBlockedPupils();
    void manyBlockedPupilsKeepTheWindowsSize();
    void pupilPageReachesItsLastLine();
    void keyboardOnly();
    void tiesInNameOrder();
    void rereadKeepsTheView();
    void csvExportAsShown();
    void folderChosenAnyLevel_data();
    void folderChosenAnyLevel();
    void emptyClassSaysSo();
    void journalExportNeedsAJournal();
    void windowExportsNeverAmongThePupilsFiles();
    void saveDialogOpensInTheDocuments();
    void wholeRowAt1280Pixels();
    void headingsWhole_data();
    void headingsWhole();
    void longNameElided();
    void qtDialogsInFrench();
    void frenchDatesWhateverTheLocale();
    void marksWhoPlaysNow();
    void closingWhileLoadingEnds();
    void rereadsWhileReading();
};

void TestSuivi::csvOnStandardOutput() {
    ElevesFolder eleves;
    writeClass(eleves);
    const Run run = runProgram({u"--csv"_qs, eleves.path()});
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    // Standard output carries the CSV without a byte-order mark; the window's export adds one
    // before the same bytes.
    QCOMPARE(run.out, kClassCsv);
}

void TestSuivi::reversedPeriodRefused_data() {
    QTest::addColumn<QStringList>("options");
    QTest::newRow("csv") << QStringList{u"--csv"_qs};
    QTest::newRow("class per quantity") << QStringList{u"--csv"_qs, u"--quantites"_qs};
    // The file name only marks the place: the test replaces it with a path in its temporary
    // folder.
    QTest::newRow("pdf") << QStringList{u"--pdf"_qs, u"classe.pdf"_qs};
    // With no option the program would open its window; the reversed period must stop it before
    // that.
    QTest::newRow("window") << QStringList{};
}

void TestSuivi::reversedPeriodRefused() {
    QFETCH(QStringList, options);
    ElevesFolder eleves;
    writeClass(eleves);
    QTemporaryDir out;
    // Puts the PDF where the check at the end looks for it. In the rows without a PDF no such file
    // is asked for.
    if (options.contains(u"classe.pdf"_qs))
        options.last() = out.filePath(u"classe.pdf"_qs);
    const Run run =
        runProgram(options + QStringList{u"--depuis"_qs, u"2026-12-18"_qs, u"--jusqu-au"_qs,
                                         u"2026-11-02"_qs, eleves.path()});
    // 1 and not 2: each date is valid by itself and the options fit together, so no usage is
    // shown.
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(QString::fromUtf8(run.err), u"constellation-suivi : la période est à l'envers : le "
                                         u"18/12/2026 est après le 02/11/2026\n"_qs);
    QCOMPARE(run.out, QByteArray());
    QVERIFY(!QFileInfo::exists(out.filePath(u"classe.pdf"_qs)));
}

// Two days swapped in the window: said under the dates, and the figures stay those shown.
void TestSuivi::reversedPeriodInTheWindow() {
    ElevesFolder eleves;
    writeQuantitiesClass(eleves);
    ClassWindow window(eleves.path());
    PeriodSelector* periods = window.periodSelector();
    const Period november{QDate(2026, 11, 1), QDate(2026, 11, 30)};
    periods->setDays(november);
    QVERIFY(periods->warning().isEmpty());
    const QModelIndex anna = rowOf(window.table(), u"Anna"_qs);
    // The figures follow once the class has been read for the new period, hence the wait. Anna has
    // one series in November.
    QTRY_COMPARE(anna.siblingAtColumn(2).data().toString(), u"1"_qs);
    periods->setDays({QDate(2026, 11, 30), QDate(2026, 11, 1)});
    QCOMPARE(periods->warning(),
             u"La période est à l'envers : le 30/11/2026 est après le 01/11/2026."_qs);
    // The selector keeps its last valid period when the days are refused, so the views and the
    // exports go on using November.
    QCOMPARE(periods->period(), november);
    QCOMPARE(rowOf(window.table(), u"Anna"_qs).siblingAtColumn(2).data().toString(), u"1"_qs);
    // Valid days remove the warning, even when they are those of the period already in force.
    periods->setDays(november);
    QVERIFY(periods->warning().isEmpty());
    // The compared period is checked in the same way. Refused, it leaves no comparison at all, as
    // none had been set before.
    periods->compareWith(Period{QDate(2026, 10, 31), QDate(2026, 10, 1)});
    QVERIFY(periods->warning().contains(u"le 31/10/2026 est après le 01/10/2026"_qs));
    QCOMPARE(periods->comparedWith(), std::nullopt);
    periods->setDays({QDate(2026, 10, 1), QDate(2026, 10, 31)});
    // Giving up the comparison clears the warning it caused and leaves October as the main period.
    periods->compareWith(std::nullopt);
    QVERIFY(periods->warning().isEmpty());
    QCOMPARE(periods->period(), (Period{QDate(2026, 10, 1), QDate(2026, 10, 31)}));
}

void TestSuivi::csvOfMissingFolder_data() {
    QTest::addColumn<QString>("inside");
    QTest::newRow("no folder") << u"absent"_qs;
    // "." is the temporary folder itself: it exists but holds no results folder, which must be
    // told apart from an empty class.
    QTest::newRow("a folder without KAZOU") << u"."_qs;
}

void TestSuivi::csvOfMissingFolder() {
    QFETCH(QString, inside);
    QTemporaryDir dir;
    const Run run = runProgram({u"--csv"_qs, dir.filePath(inside)});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QByteArray());
    // One line break in all, and it ends the text: the error is a single whole line.
    QCOMPARE(run.err.count('\n'), 1);
    QVERIFY(run.err.endsWith('\n'));
    QVERIFY2(run.err.contains("dossier"), run.err.constData());
    // Reading a class must not create the folders it fails to find.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void TestSuivi::help() {
    const Run run = runProgram({u"--help"_qs});
    // Help that was asked for goes to standard output with 0; the usage shown after wrong options
    // goes to the error output with 2.
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.out.startsWith("Usage : constellation-suivi [DOSSIER]\n"));
    QVERIFY(run.out.contains("--csv [DOSSIER]"));
    QVERIFY(run.out.contains("--pdf FICHIER.pdf [--eleve NOM | --parents] [DOSSIER]"));
    QVERIFY(run.out.contains("--pdf FICHIER.pdf --quantites [DOSSIER]"));
}

// Copied alone: the CSV needs nothing else, the PDF says in French what is missing.
void TestSuivi::withoutItsWindowProgram() {
    ElevesFolder eleves;
    writeClass(eleves);
    QTemporaryDir alone;
    const QString program = alone.filePath(u"constellation-suivi"_qs);
    // QFile::copy keeps the permissions, so the copy can be run. It stands alone in its folder,
    // without constellation-suivi-fenetre.
    QVERIFY(QFile::copy(QStringLiteral(SUIVI_PROGRAM), program));
    const Run csv = runProgram({u"--csv"_qs, eleves.path()}, program);
    QCOMPARE(csv.exitCode, 0);
    QCOMPARE(csv.out, kClassCsv);
    const QString pdf = alone.filePath(u"classe.pdf"_qs);
    // A PDF needs the window program even though no window is shown, while the CSV above came from
    // this program alone.
    const Run run = runProgram({u"--pdf"_qs, pdf, eleves.path()}, program);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(QString::fromUtf8(run.err), u"constellation-suivi : la fenêtre ne peut pas s'ouvrir : "
                                         "constellation-suivi-fenetre est introuvable\n"_qs);
    QVERIFY(!QFile::exists(pdf));
}

// Pipes and endless devices among the files: the CSV comes, each with its remark.
void TestSuivi::csvOfAHostileClass() {
    ElevesFolder eleves;
    writeClass(eleves);
    const QString kazou = eleves.dataFolder();
    // Opening a pipe that nobody writes to blocks, and /dev/zero never ends. Both have to be
    // recognised by their kind before they are read, or the program would hang here.
    QCOMPARE(::mkfifo(QFile::encodeName(kazou + u"Tuyau"_qs).constData(), 0644), 0);
    QVERIFY(QFile::link(u"/dev/zero"_qs, kazou + u"Zero"_qs));
    eleves.results(u"Yves"_qs, kNewPlayer);
    // Only the journal is a pipe here: Yves's results file is an ordinary one, so his level and
    // his count of series still appear.
    QCOMPARE(::mkfifo(QFile::encodeName(eleves.path() + u"/Journal/Yves.csv"_qs).constData(), 0644),
             0);
    const Run run = runProgram({u"--csv"_qs, eleves.path()});
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    // Three rows more than the usual class: Tuyau, Zero and Yves. None of them is dropped and none
    // hides another pupil.
    QCOMPARE(run.out.count("\r\n"), kClassCsv.count("\r\n") + 3);
    QVERIFY2(
        run.out.contains("\r\nTuyau;;;;;;;fichier illisible : pas un fichier ordinaire;;;\r\n"),
        run.out);
    QVERIFY2(
        run.out.contains("\r\nYves;1;0;;;;;journal illisible : pas un fichier ordinaire;0;0;\r\n"),
        run.out);
    QVERIFY2(run.out.contains("\r\nZero;;;;;;;fichier illisible : pas un fichier ordinaire;;;\r\n"),
             run.out);
}

// A results folder that cannot be listed is an error, not an empty class.
void TestSuivi::csvOfUnreadableFolder() {
    // Root can list a folder whatever its mode, so the test means something only under an ordinary
    // user. When runsHere says no, the body is skipped in this process.
    if (!Unprivileged::runsHere("csvOfUnreadableFolder"))
        return;
    ElevesFolder eleves;
    writeClass(eleves);
    const QByteArray kazou = QFile::encodeName(eleves.dataFolder());
    // 0300 leaves writing and searching but not reading: a file could still be opened by its name,
    // yet the folder cannot be listed.
    QCOMPARE(::chmod(kazou.constData(), 0300), 0);
    // In this process: the program's file may be closed to the user this test runs as.
    QTemporaryFile errors;
    QVERIFY(errors.open());
    // Keeps a copy of the real error output, which is put back right after the call. No check
    // stands between the two, since a failing one would return with the output still redirected.
    const int standardError = ::dup(STDERR_FILENO);
    ::dup2(errors.handle(), STDERR_FILENO);
    // Only the folder is set: the other fields keep their defaults, which ask for the whole class
    // without a period.
    Arguments arguments;
    arguments.folder = eleves.path();
    const int exitCode = writeClassCsv(arguments);
    ::dup2(standardError, STDERR_FILENO);
    ::close(standardError);
    QCOMPARE(exitCode, 1);
    // The file is opened again by its name, so the reading does not depend on where the redirected
    // descriptor stopped.
    const QByteArray message = fileBytes(errors.fileName());
    QVERIFY2(message.startsWith("constellation-suivi : le dossier ") &&
                 message.endsWith(" ne peut pas \xc3\xaatre lu\n"),
             message.constData());
    {
        ClassWindow window(eleves.path());
        const QString said = QString::fromUtf8("Le dossier des \xc3\xa9l\xc3\xa8ves de %1 ne peut "
                                               "pas \xc3\xaatre lu")
                                 .arg(eleves.path());
        const QList<QLabel*> labels = window.findChildren<QLabel*>();
        // The projection compares each label's whole text, so the message must stand alone in its
        // label.
        QVERIFY(std::ranges::find(labels, said, &QLabel::text) != labels.end());
    }
    // The folder can be listed again before it goes out of scope: removing its content requires
    // listing it.
    QCOMPARE(::chmod(kazou.constData(), 0755), 0);
}

void TestSuivi::csvOfAPeriodOrOfTheQuantities_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("firstRow");
    // The level, 5, comes from the results file and is the same for every period. The count, the
    // last day and the scores follow the dates: one series of 1 point in November, one of 3 until
    // October. The series without a date falls in neither and stays in the remark.
    QTest::newRow("since November")
        << QStringList{u"--csv"_qs, u"--depuis"_qs, u"2026-11-01"_qs}
        << QByteArray("Anna;5;1;2026-11-09;1;1;1,0;1 s\xc3\xa9rie sans date;0;0;\r\n");
    QTest::newRow("until October")
        << QStringList{u"--jusqu-au"_qs, u"2026-10-31"_qs, u"--csv"_qs}
        << QByteArray("Anna;5;1;2026-10-05;3;3;3,0;1 s\xc3\xa9rie sans date;0;0;\r\n");
    // With --quantites there is one row per quantity, starting at 0. Nobody was asked 0 in this
    // class, so this row and the next expect the same bytes; the next one is there for the order
    // of its options.
    QTest::newRow("quantities") << QStringList{u"--csv"_qs, u"--quantites"_qs}
                                << QByteArray("0;0;0;0;;;0;0;\r\n");
    QTest::newRow("quantities of November, options first")
        << QStringList{u"--quantites"_qs, u"--depuis"_qs, u"2026-11-01"_qs, u"--csv"_qs}
        << QByteArray("0;0;0;0;;;0;0;\r\n");
}

void TestSuivi::csvOfAPeriodOrOfTheQuantities() {
    QFETCH(QStringList, options);
    QFETCH(QByteArray, firstRow);
    ElevesFolder eleves;
    writeQuantitiesClass(eleves);
    const Run run = runProgram(options << eleves.path());
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    // Skips the heading line, then compares as many bytes as the expected row has.
    const qsizetype header = run.out.indexOf('\n') + 1;
    QCOMPARE(run.out.mid(header, firstRow.size()), firstRow);
}

namespace {

// Every file below a folder, by its path there, with its bytes.
QMap<QString, QByteArray> filesBelow(const QString& folder) {
    // Relative paths are the keys and the bytes the values, so two snapshots compare equal only if
    // no file was added, removed or altered. Hidden files are included, so a temporary file left
    // behind would show too.
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(folder).relativeFilePath(path), fileBytes(path));
    }
    return files;
}

} // namespace

void TestSuivi::pdfNeverAmongThePupilsFiles_data() {
    QTest::addColumn<QString>("target"); // below the folder that holds Eleves
    QTest::addColumn<QStringList>("page");
    const QStringList table;
    const QStringList anna{u"--eleve"_qs, u"Anna"_qs};
    QTest::newRow("over a results file") << u"Eleves/KAZOU/Anna"_qs << anna;
    // A file in KAZOU is read as a pupil named after it, so a new PDF there would add one to the
    // class.
    QTest::newRow("a new pupil") << u"Eleves/KAZOU/nouveau.pdf"_qs << table;
    QTest::newRow("over a journal") << u"Eleves/Journal/Anna.csv"_qs << table;
    QTest::newRow("in the Eleves folder")
        << u"Eleves/classe.pdf"_qs << QStringList{u"--parents"_qs};
    // The path does not begin with that of the Eleves folder: only following the link shows where
    // it leads.
    QTest::newRow("through a link to it")
        << u"lien/KAZOU/classe.pdf"_qs << QStringList{u"--quantites"_qs};
    // "kazou" leads to Eleves/KAZOU: its ".." is Eleves.
    QTest::newRow("above a link into it") << u"kazou/../Zoé"_qs << anna;
}

void TestSuivi::pdfNeverAmongThePupilsFiles() {
    QFETCH(QString, target);
    QFETCH(QStringList, page);
    ElevesFolder eleves;
    writeClass(eleves);
    const QString above = QFileInfo(eleves.path()).path();
    QVERIFY(QFile::link(eleves.path(), above + u"/lien"_qs));
    // As mere text, kazou/../Zoé shortens to Zoé beside Eleves, outside the pupils' files. The
    // system follows the link first and arrives inside Eleves, so the path has to be resolved and
    // not just tidied.
    QVERIFY(QFile::link(eleves.path() + u"/KAZOU"_qs, above + u"/kazou"_qs));
    // Both links are made beside Eleves and not in it, so they do not appear in the snapshots.
    const QMap<QString, QByteArray> before = filesBelow(eleves.path());
    const Run run = runProgram(QStringList{u"--pdf"_qs, above + u'/' + target} + page +
                               QStringList{eleves.path()});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(QString::fromUtf8(run.err),
             u"constellation-suivi : On n'enregistre pas dans le dossier des élèves : "
             u"choisissez un autre dossier.\n"_qs);
    QCOMPARE(filesBelow(eleves.path()), before);
}

void TestSuivi::wrongOptions_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("said"); // before the usage; empty for the usage alone
    QTest::newRow("quantities without --csv") << QStringList{u"--quantites"_qs} << QString();
    QTest::newRow("quantities of a pupil")
        << QStringList{u"--pdf"_qs, u"x.pdf"_qs, u"--quantites"_qs, u"--eleve"_qs, u"Anna"_qs}
        << QString();
    QTest::newRow("quantities for the parents")
        << QStringList{u"--pdf"_qs, u"x.pdf"_qs, u"--parents"_qs, u"--quantites"_qs} << QString();
    QTest::newRow("quantities as CSV of a pupil")
        << QStringList{u"--csv"_qs, u"--quantites"_qs, u"--eleve"_qs, u"Anna"_qs} << QString();
    QTest::newRow("quantities twice")
        << QStringList{u"--pdf"_qs, u"x.pdf"_qs, u"--quantites"_qs, u"--quantites"_qs} << QString();
    QTest::newRow("parents twice")
        << QStringList{u"--pdf"_qs, u"x.pdf"_qs, u"--parents"_qs, u"--parents"_qs} << QString();
    // The option counts as given even when its value is empty, so it still clashes with --parents.
    QTest::newRow("an empty pupil's name for the parents")
        << QStringList{u"--pdf"_qs, u"x.pdf"_qs, u"--eleve"_qs, u""_qs, u"--parents"_qs}
        << QString();
    QTest::newRow("an empty pupil's name")
        << QStringList{u"--pdf"_qs, u"x.pdf"_qs, u"--eleve"_qs, u""_qs} << QString();
    // The folder is not appended in this test, so --depuis really is the last argument and has no
    // value.
    QTest::newRow("no day") << QStringList{u"--csv"_qs, u"--depuis"_qs} << QString();
    // The date has the right form but February has no 30th day. The message differs from that of a
    // date in the wrong form, which the next row checks.
    QTest::newRow("not a day")
        << QStringList{u"--csv"_qs, u"--depuis"_qs, u"2026-02-30"_qs}
        << u"constellation-suivi : --depuis « 2026-02-30 » : ce jour n'existe pas\n"_qs;
    QTest::newRow("French order")
        << QStringList{u"--csv"_qs, u"--jusqu-au"_qs, u"31/10/2026"_qs}
        << u"constellation-suivi : --jusqu-au « 31/10/2026 » : une date s'écrit AAAA-MM-JJ, par "
           u"exemple 2026-11-02\n"_qs;
    QTest::newRow("twice") << QStringList{u"--csv"_qs, u"--depuis"_qs, u"2026-11-01"_qs,
                                          u"--depuis"_qs, u"2026-11-02"_qs}
                           << QString();
    // A value is accepted only as an argument of its own, never joined to its option by "=".
    QTest::newRow("value after =")
        << QStringList{u"--csv"_qs, u"--depuis=2026-11-01"_qs} << QString();
    // "--" has no special meaning here: it is refused like any unknown option.
    QTest::newRow("end of options")
        << QStringList{u"--csv"_qs, u"--"_qs, u"Eleves"_qs} << QString();
    QTest::newRow("a dash for the folder") << QStringList{u"--csv"_qs, u"-"_qs} << QString();
    QTest::newRow("short options run together") << QStringList{u"-hh"_qs} << QString();
}

void TestSuivi::wrongOptions() {
    QFETCH(QStringList, options);
    QFETCH(QString, said);
    const Run run = runProgram(options);
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QByteArray());
    // The error text is cut by the length of the expected sentence in UTF-8 bytes. Its guillemets
    // and accents take two bytes each, so a length counted in characters would cut too early.
    const QByteArray usage = run.err.mid(said.toUtf8().size());
    QCOMPARE(QString::fromUtf8(run.err.left(said.toUtf8().size())), said);
    QVERIFY(usage.startsWith("Usage : constellation-suivi"));
}

void TestSuivi::windowShowsTheClass() {
    ElevesFolder eleves;
    writeClass(eleves);
    ClassWindow window(eleves.path());
    QCOMPARE(window.windowTitle(),
             QString::fromUtf8("Constellation \xe2\x80\x94 suivi de la classe"));
    QAbstractItemModel* model = window.table()->model();
    // Seven rows, counting the pupil whose file name is not UTF-8: a name that cannot be opened
    // still has its row.
    QCOMPARE(model->rowCount(), 7);
    QCOMPARE(model->index(4, 0).data().toString(), u"Emma"_qs);
    QCOMPARE(model->index(4, 1).data().toString(), u"12"_qs);
    QVERIFY(model->index(4, 1).data(Qt::BackgroundRole).isValid());
    QVERIFY(!model->index(0, 1).data(Qt::BackgroundRole).isValid());
    // Sorted by best score, highest first.
    window.table()->sortByColumn(5, Qt::DescendingOrder);
    QCOMPARE(model->index(0, 0).data().toString(), u"Emma"_qs);
    QCOMPARE(model->index(1, 0).data().toString(),
             QString::fromUtf8("Chlo\xc3\xa9 \"la grande\"; CP"));
    // By name: the pupils' list's order, reversed.
    window.table()->sortByColumn(0, Qt::DescendingOrder);
    QCOMPARE(model->index(1, 0).data().toString(), u"Fanny"_qs);
    QCOMPARE(model->index(6, 0).data().toString(), u"Anna"_qs);
}

void TestSuivi::filterOnNames() {
    ElevesFolder eleves;
    writeClass(eleves);
    ClassWindow window(eleves.path());
    // The first line edit found in the window is taken for the search box, so one placed before it
    // would be picked instead.
    auto* filter = window.findChild<QLineEdit*>();
    QVERIFY(filter);
    // Upper and lower case are not told apart: "aNNa" finds Anna.
    filter->setText(u"aNNa"_qs);
    QCOMPARE(window.table()->model()->rowCount(), 1);
    QCOMPARE(window.table()->model()->index(0, 0).data().toString(), u"Anna"_qs);
    filter->clear();
    QCOMPARE(window.table()->model()->rowCount(), 7);
}

void TestSuivi::choosingARowShowsThePage() {
    ElevesFolder eleves;
    writeClass(eleves);
    ClassWindow window(eleves.path());
    // The way back to the class is offered only away from it.
    const auto backToClass = [&] {
        const QList<QAction*> actions = window.findChildren<QAction*>();
        // The action's text changes with the place it leads back to, so a search for this text
        // also fails when the action leads elsewhere.
        const auto back = std::ranges::find(actions, u"← Toute la classe"_qs, &QAction::text);
        return back != actions.end() && (*back)->isEnabled();
    };
    QVERIFY(!window.shownPupil());
    QVERIFY(!backToClass());
    // The view's own signal, as Enter on the row sends it, so the window's connection is tested as
    // well and not just showPupil.
    emit window.table()->activated(rowOf(window.table(), u"Anna"_qs));
    QVERIFY(window.shownPupil());
    QCOMPARE(window.shownPupil()->name, u"Anna"_qs);
    QVERIFY(window.windowTitle().endsWith(u" Anna"_qs));
    QVERIFY(backToClass());
    window.showClass();
    QVERIFY(!window.shownPupil());
    QVERIFY(!backToClass());
    // The row of a name that is not UTF-8 opens nothing.
    emit window.table()->activated(rowOf(window.table(), QString::fromUtf8("Gu\xef\xbf\xbdrin")));
    // The replacement character stands for bytes that are lost, so the name shown cannot be turned
    // back into that of a file. The window must stay on the class.
    QVERIFY(!window.shownPupil());
}

void TestSuivi::exportsAreTheSameBytes() {
    ElevesFolder eleves;
    writeClass(eleves);
    QTemporaryDir out;
    ClassWindow window(eleves.path());
    window.exportCsv(out.filePath(u"classe.csv"_qs));
    // A byte-order mark, so that any spreadsheet reads the accents.
    QCOMPARE(fileBytes(out.filePath(u"classe.csv"_qs)), "\xef\xbb\xbf" + kClassCsv);
    // exportJournal writes the journal of the pupil shown, so a page has to be open first.
    window.showPupil(u"Emma"_qs);
    window.exportJournal(out.filePath(u"Emma.csv"_qs));
    // The journal is copied as it is, with no byte-order mark added, unlike the tables.
    QCOMPARE(fileBytes(out.filePath(u"Emma.csv"_qs)),
             fileBytes(eleves.path() + u"/Journal/Emma.csv"_qs));
    // The quantities read for the export, then taken from the view: the same bytes.
    const QByteArray quantities =
        "\xef\xbb\xbf" + quantitiesCsv(readClassQuantities(dataFolderOf(eleves.path()), {}));
    // The quantities view has not been opened yet, so this export has to read the files itself.
    // The later one is made once the view has finished loading.
    window.exportQuantitiesCsv(out.filePath(u"read.csv"_qs));
    QCOMPARE(fileBytes(out.filePath(u"read.csv"_qs)), quantities);
    window.showQuantities();
    QTRY_VERIFY(!window.quantities()->loading());
    window.exportQuantitiesCsv(out.filePath(u"shown.csv"_qs));
    QCOMPARE(fileBytes(out.filePath(u"shown.csv"_qs)), quantities);
}

void TestSuivi::pdfOfTableAndPage() {
    ElevesFolder eleves;
    writeClass(eleves);
    QTemporaryDir out;
    ClassWindow window(eleves.path());
    // exportPdf prints what the window shows: the class table here, Anna's page after showPupil.
    window.exportPdf(out.filePath(u"classe.pdf"_qs));
    window.showPupil(u"Anna"_qs);
    window.exportPdf(out.filePath(u"Anna.pdf"_qs));
    // A4: the table across the page, the pupil's page upright.
    const QList<std::pair<QString, QByteArray>> pages = {
        {u"classe.pdf"_qs, "/MediaBox [0 0 842.000000 595"},
        {u"Anna.pdf"_qs, "/MediaBox [0 0 595.000000 842"}};
    // The size is looked for in the PDF's bytes, in points of 1/72 inch: 297 mm / 25.4 × 72 is
    // about 842 and 210 mm about 595. The larger figure comes first for a page laid across.
    for (const auto& [name, box] : pages) {
        const QByteArray pdf = fileBytes(out.filePath(name));
        QVERIFY2(pdf.startsWith("%PDF-"), qPrintable(name));
        QVERIFY2(pdf.contains(box), qPrintable(name));
    }
}

void TestSuivi::largeClassLoadsBehindAProgressBar() {
    ElevesFolder eleves;
    // Large enough that the window is still reading when its constructor returns; with a handful
    // of pupils the check of loading() just below would fail.
    const int size = 150;
    // Three padded digits make the order of names that of the numbers, so the last row is
    // eleve149. Its level shows that the reading went to the end.
    for (int i = 0; i < size; ++i)
        eleves.results(u"eleve%1"_qs.arg(i, 3, 10, QChar(u'0')), "Niveau atteint\n4\nx\n");
    ClassWindow window(eleves.path());
    QVERIFY(window.loading());
    QTRY_VERIFY(!window.loading());
    QCOMPARE(window.table()->model()->rowCount(), size);
    QCOMPARE(window.table()->model()->index(size - 1, 1).data().toString(), u"4"_qs);
}

// Asked for twice while a reading runs, a reading follows it once and sees what changed.
void TestSuivi::rereadDuringAReadingFollowsIt() {
    ElevesFolder eleves;
    const int size = 150;
    for (int i = 0; i < size; ++i)
        eleves.results(u"eleve%1"_qs.arg(i, 3, 10, QChar(u'0')), "Niveau atteint\n4\nx\n");
    ClassReader reader;
    QList<QList<PupilRow>> read;
    // The connections come before open(), which may already announce the progress; connected
    // later, the test could miss the moment at which it changes the file.
    connect(&reader, &ClassReader::read, this,
            [&](const QList<PupilRow>& rows) { read.append(rows); });
    connect(&reader, &ClassReader::progressStarted, this, [&] {
        // The file changes after the reading has begun, so only a second reading is sure to see
        // level 7.
        eleves.results(u"eleve000"_qs, "Niveau atteint\n7\nx\n");
        reader.reread();
        reader.reread();
    });
    reader.open(eleves.dataFolder());
    QVERIFY(reader.loading());
    QTRY_VERIFY(!reader.loading());
    // The reading under way and one more: the two requests made during it are merged. Without
    // merging there would be three.
    QCOMPARE(read.size(), 2);
    QCOMPARE(read.last().size(), size);
    QCOMPARE(read.last().first().fileName, u"eleve000"_qs);
    QCOMPARE(read.last().first().level, 7);
}

// A name is shown as it is, "%2" included, in a quantity's group.
void TestSuivi::nameWithAPercentInAGroup() {
    ElevesFolder eleves;
    // If the name were put in by one arg() and the counts by the next, its "%2" would be taken for
    // a place to fill and the sentence would be spoilt.
    const QString name = u"Zoé %2"_qs;
    const char* series = "2026-10-05 09:00:00";
    eleves.results(name, recorded(5, {"Niveau 5 : 1 points."}));
    // Two answers to 47, both "74" and so both wrong, which gives 0 right out of 2.
    eleves.journal(name, kJournalHead +
                             journalText("2026-10-05 09:00:02", series, 5, 47, "74", 900) +
                             journalText("2026-10-05 09:00:04", series, 5, 47, "74", 900));
    ClassWindow window(eleves.path());
    window.showQuantities();
    QuantitiesView* view = window.quantities();
    QTRY_VERIFY(!view->loading());
    // Enter on the current cell opens the group: the list of pupils who were asked that quantity.
    view->grid()->setCurrent(47);
    QTest::keyClick(view->grid(), Qt::Key_Return);
    QCOMPARE(view->pupils()->count(), 1);
    QVERIFY2(view->pupils()->item(0)->text().startsWith(u"Zoé %2 : 0 juste sur 2 (0 %)"_qs),
             qPrintable(view->pupils()->item(0)->text()));
}

void TestSuivi::quantitiesLeadToAPupilsPage() {
    ElevesFolder eleves;
    writeQuantitiesClass(eleves);
    ClassWindow window(eleves.path());
    window.showQuantities();
    QVERIFY(window.windowTitle().endsWith(QString::fromUtf8("Les quantit\xc3\xa9s")));
    QuantitiesView* view = window.quantities();
    QTRY_VERIFY(!view->loading());
    QCOMPARE(view->quantities().cells[47].right, 4);
    view->grid()->setCurrent(47);
    QTest::keyClick(view->grid(), Qt::Key_Return);
    // Bruno reads 47 badly, as the tooltip counts; Anna, under the line, erred once.
    QCOMPARE(view->pupils()->count(), 3);
    QVERIFY(view->pupils()->item(0)->text().startsWith(u"Bruno : 1 juste sur 4 (25 %)"_qs));
    // The middle item is a separating line: with no flags it can be neither selected nor opened,
    // so the keyboard cannot land on a pupil who is not there.
    QCOMPARE(view->pupils()->item(1)->flags(), Qt::NoItemFlags);
    QVERIFY(view->pupils()->item(2)->text().startsWith(u"Anna : 2 justes sur 3 (67 %)"_qs));
    // Stands for Enter on Bruno's line.
    emit view->pupils()->itemActivated(view->pupils()->item(0));
    QVERIFY(window.shownPupil());
    QCOMPARE(window.shownPupil()->name, u"Bruno"_qs);
    // Back from his page: the group he was opened from, then the class.
    const QList<QAction*> actions = window.findChildren<QAction*>();
    // One action serves both steps back and is renamed after each, so the pointer found here stays
    // good while its text goes from "← Le groupe" to "← Toute la classe".
    const auto back = std::ranges::find(actions, u"← Le groupe"_qs, &QAction::text);
    QVERIFY(back != actions.end());
    (*back)->trigger();
    QVERIFY(window.windowTitle().endsWith(QString::fromUtf8("Les quantit\xc3\xa9s")));
    QCOMPARE(view->pupils()->count(), 3);
    QCOMPARE((*back)->text(), u"← Toute la classe"_qs);
    (*back)->trigger();
    QCOMPARE(window.windowTitle(), u"Constellation — suivi de la classe"_qs);
}

void TestSuivi::periodChangesEveryView() {
    ElevesFolder eleves;
    writeQuantitiesClass(eleves);
    ClassWindow window(eleves.path());
    window.showQuantities();
    QTRY_VERIFY(!window.quantities()->loading());
    window.periodSelector()->setDays({QDate(2026, 11, 1), QDate(2026, 11, 30)});
    // Setting the days starts a new reading of the quantities; the cells are those of November
    // only once it is over.
    QTRY_VERIFY(!window.quantities()->loading());
    QCOMPARE(window.quantities()->quantities().cells[47].answered, 2);
    const QModelIndex anna = rowOf(window.table(), u"Anna"_qs);
    QCOMPARE(anna.siblingAtColumn(2).data().toString(), u"1"_qs);
    // The undated series is remarked under any period, since nothing tells whether it belongs to
    // it.
    QCOMPARE(anna.siblingAtColumn(columnIndex(Column::Remark)).data().toString(),
             QString::fromUtf8("1 s\xc3\xa9rie sans date"));
    window.showPupil(u"Anna"_qs);
    QCOMPARE(window.shownPupil()->series,
             (QList<PlayedSeries>{{5, 1, QDate(2026, 11, 9), true, false, 2}}));
    // Anna's answers to 47 are not from November, so her cell is back to its empty value; the two
    // counted above for the class are other pupils'.
    QCOMPARE(window.shownPupil()->grid[47], QuantityCell{});
    // The exports follow the period.
    QTemporaryDir out;
    // The period is never passed to the exports: they take the one chosen in the window.
    window.exportCsv(out.filePath(u"classe.csv"_qs));
    QVERIFY(fileBytes(out.filePath(u"classe.csv"_qs)).contains("\r\nAnna;5;1;2026-11-09;"));
    window.exportQuantitiesCsv(out.filePath(u"quantites.csv"_qs));
    QVERIFY(fileBytes(out.filePath(u"quantites.csv"_qs)).contains("\r\n47;2;2;1;0,50;"));
}

void TestSuivi::twoPeriodsSideBySide() {
    ElevesFolder eleves;
    writeQuantitiesClass(eleves);
    ClassWindow window(eleves.path());
    // isVisibleTo tells whether the table would show if the window did. The window is never shown
    // in this test, so isVisible() would be false at every step.
    QVERIFY(!window.comparison()->isVisibleTo(&window));
    window.periodSelector()->setDays({QDate(2026, 11, 1), QDate(2026, 11, 30)});
    window.periodSelector()->compareWith(Period{QDate(2026, 10, 1), QDate(2026, 10, 31)});
    QVERIFY(window.comparison()->isVisibleTo(&window));
    QTRY_COMPARE(window.comparison()->rowCount(), 4);
    QCOMPARE(window.comparison()->item(0, 0)->text(), u"Anna"_qs);
    // The period shown minus the one compared: Anna's mean is 1,0 in November and 3,0 in October,
    // hence -2,0, with a French decimal comma.
    QCOMPARE(window.comparison()->item(0, 8)->text(), u"-2,0"_qs);
    window.periodSelector()->compareWith(std::nullopt);
    QVERIFY(!window.comparison()->isVisibleTo(&window));
}

void TestSuivi::levelsAndBlockedPupils() {
    ElevesFolder eleves;
    writeQuantitiesClass(eleves);
    // Emma passes level 3, then plays ten series at level 4 without passing it, which gives the
    // "depuis 10 séries" expected below.
    QList<QByteArray> results{"Niveau 3 : 21 points."};
    for (int i = 0; i < 10; ++i)
        results.append("Niveau 4 : 9 points.");
    eleves.results(u"Emma"_qs, recorded(4, results));
    ClassWindow window(eleves.path());
    window.showLevels();
    QVERIFY(window.windowTitle().endsWith(u"Les niveaux"_qs));
    QCOMPARE(window.levels()->stats().pupils[5], 4);
    QCOMPARE(window.levels()->stats().pupils[4], 1);
    // Level 4: Anna passed it in one series, Emma not yet.
    QCOMPARE(window.levels()->stats().passedBy[4], 1);
    // Medians are kept in tenths to stay whole numbers: 10 stands for 1.0 series, Anna's only one
    // at this level. Emma has not passed it and does not count.
    QCOMPARE(window.levels()->stats().medianSeriesTenths[4], 10);
    const QString blocked = QString::fromUtf8("bloqu\xc3\xa9 au niveau 4 depuis 10 s\xc3\xa9ries");
    QVERIFY(window.levels()->blockedList().contains(u"Emma : "_qs + blocked));
    const QModelIndex emma = rowOf(window.table(), u"Emma"_qs);
    QVERIFY(emma.data(Qt::ToolTipRole).toString().contains(blocked));
    QVERIFY(emma.siblingAtColumn(1).data(Qt::BackgroundRole).isValid());
    // With no other remark to make, the column holds the blocked sentence alone, the same one as
    // in the tooltip and the levels view.
    QCOMPARE(emma.siblingAtColumn(columnIndex(Column::Remark)).data().toString(), blocked);
}

void TestSuivi::manyBlockedPupilsKeepTheWindowsSize() {
    ElevesFolder eleves;
    // Ten failed series at level 4, as for Emma in levelsAndBlockedPupils, so that every pupil of
    // this class counts as blocked.
    QByteArray results = "Niveau atteint :\n4\nTes r\xc3\xa9sultats :";
    for (int i = 0; i < 10; ++i)
        results += "\nNiveau 4 : 9 points.";
    const int size = 200;
    for (int i = 0; i < size; ++i)
        eleves.results(u"eleve%1"_qs.arg(i, 3, 10, QChar(u'0')), results);
    ClassWindow window(eleves.path());
    window.show();
    QTRY_VERIFY(!window.loading());
    window.showLevels();
    QCOMPARE(window.levels()->blockedList().count(u'\n'), size);
    // A label of 200 lines would impose its whole height on the window. The hint stays under 720
    // only if the list can be smaller than its text.
    QVERIFY(window.minimumSizeHint().height() < 720);
    QCOMPARE(window.height(), 720);
}

void TestSuivi::keyboardOnly() {
    ElevesFolder eleves;
    writeTrickyClass(eleves);
    ClassWindow window(eleves.path());
    window.show();
    // hasFocus() and the shortcuts depend on the window being the active one.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(window.search()->hasFocus());
    // Neither case nor accents count in the search: "ELO" finds both Élodie and Éloi.
    QTest::keyClicks(window.search(), u"ELO"_qs);
    QCOMPARE(window.table()->model()->rowCount(), 2); // Élodie, Éloi
    // Down leaves the search for the first row found, Élodie; the second Down, sent to the table,
    // goes on to Éloi.
    QTest::keyClick(window.search(), Qt::Key_Down);
    QVERIFY(window.table()->hasFocus());
    QTest::keyClick(window.table(), Qt::Key_Down);
    QTest::keyClick(window.table(), Qt::Key_Return);
    QVERIFY(window.shownPupil());
    QCOMPARE(window.shownPupil()->name, u"Éloi"_qs);
    QCOMPARE(window.windowTitle(), u"Constellation — suivi de la classe — Éloi"_qs);
    for (const QKeyCombination key :
         {QKeyCombination(Qt::Key_Escape), QKeyCombination(Qt::AltModifier, Qt::Key_Left),
          QKeyCombination(Qt::Key_Backspace)}) {
        // The page is already open for the first key. For the next two, Enter on the table opens
        // it again, which works only because coming back left Éloi's row current.
        if (!window.shownPupil())
            QTest::keyClick(window.table(), Qt::Key_Return);
        QVERIFY(window.shownPupil());
        // Sent to the widget that has the focus, as a real key is, so a child of the page that
        // swallowed it would make the test fail.
        QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
        QVERIFY(!window.shownPupil());
        QCOMPARE(window.windowTitle(), u"Constellation — suivi de la classe"_qs);
        const QModelIndexList selected = window.table()->selectionModel()->selectedRows();
        QCOMPARE(selected.size(), 1);
        QCOMPARE(selected.first().data().toString(), u"Éloi"_qs);
    }
    // Enter in the search opens the only pupil found; Escape clears the search.
    QTest::keyClick(&window, Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(window.search(), u"noe"_qs);
    QCOMPARE(window.table()->model()->rowCount(), 1);
    QTest::keyClick(window.search(), Qt::Key_Return);
    QCOMPARE(window.shownPupil()->name, u"Noé"_qs);
    // Escape leaves the page but keeps the search; only a second Escape, typed in the search box,
    // clears it and brings all six pupils back.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTest::keyClick(&window, Qt::Key_F, Qt::ControlModifier);
    QTest::keyClick(window.search(), Qt::Key_Escape);
    QVERIFY(window.search()->text().isEmpty());
    QCOMPARE(window.table()->model()->rowCount(), 6);
    // Every action shows its shortcut in the menu.
    const QList<QAction*> actions = window.findChildren<QAction*>();
    for (const auto& [text, keys] : {std::pair{u"Ouvrir un dossier…"_qs, u"Ctrl+O"_qs},
                                     {u"Exporter en CSV…"_qs, u"Ctrl+E"_qs},
                                     {u"Imprimer…"_qs, u"Ctrl+P"_qs},
                                     {u"Exporter en PDF…"_qs, u"Ctrl+Shift+P"_qs},
                                     {u"Relire le dossier"_qs, u"F5"_qs},
                                     {u"Chercher un élève"_qs, u"Ctrl+F"_qs},
                                     {u"Quitter"_qs, u"Ctrl+Q"_qs}}) {
        const auto action = std::ranges::find(actions, text, &QAction::text);
        QVERIFY2(action != actions.end(), qPrintable(text));
        // toString() gives the portable form, "Ctrl+E", whatever the language of the system.
        QCOMPARE((*action)->shortcut().toString(), keys);
    }
    // Every menu opens with Alt and a letter of its own that French, Belgian and Swiss keyboards
    // type without AltGr or a dead key: a to z.
    QSet<QChar> letters;
    for (const QAction* menu : window.menuBar()->actions()) {
        const QString title = menu->text();
        // The letter after "&" is the one that opens the menu with Alt. A title without "&", or
        // one that ends with it, is refused before the letter is read.
        const qsizetype mark = title.indexOf(u'&');
        QVERIFY2(mark >= 0 && mark + 1 < title.size(), qPrintable(title));
        const QChar letter = title[mark + 1].toLower();
        // A title marked "&Élève" would fail here, because é lies outside a to z: the mark has to
        // stand before a plain letter of the word.
        QVERIFY2(letter >= u'a' && letter <= u'z', qPrintable(title));
        QVERIFY2(!letters.contains(letter), qPrintable(title));
        letters.insert(letter);
    }
    // One letter for each of the two menus; a menu added to the window changes this number.
    QCOMPARE(letters.size(), 2);
}

void TestSuivi::tiesInNameOrder() {
    ElevesFolder eleves;
    writeTrickyClass(eleves);
    ClassWindow window(eleves.path());
    const auto names = [&] {
        QStringList shown;
        for (int row = 0; row < window.table()->model()->rowCount(); ++row)
            shown.append(window.table()->model()->index(row, 0).data().toString());
        return shown;
    };
    // Sorting by name in reverse first sets a trap: a sort by level that merely kept the previous
    // order would leave equal levels in reverse. The names expected are in alphabetical order
    // among equals, whichever way the levels run.
    window.table()->sortByColumn(0, Qt::DescendingOrder);
    window.table()->sortByColumn(1, Qt::DescendingOrder);
    QCOMPARE(names(), (QStringList{u"=2+3"_qs, u"Léa"_qs, u"Élodie"_qs, u"Éloi"_qs, u"émile"_qs,
                                   u"Noé"_qs}));
    window.table()->sortByColumn(1, Qt::AscendingOrder);
    QCOMPARE(names(), (QStringList{u"Élodie"_qs, u"Éloi"_qs, u"émile"_qs, u"Noé"_qs, u"Léa"_qs,
                                   u"=2+3"_qs}));
    // The tick tells a pupil who has passed the last level from one who is still playing it.
    QCOMPARE(window.table()->model()->index(5, 1).data().toString(), u"12 ✓"_qs);
    QVERIFY(window.table()
                ->model()
                ->index(5, 1)
                .data(Qt::ToolTipRole)
                .toString()
                .startsWith(u"a réussi le niveau 12"_qs));
}

void TestSuivi::rereadKeepsTheView() {
    ElevesFolder eleves;
    writeTrickyClass(eleves);
    ClassWindow window(eleves.path());
    // Sort, search and open page are all set before the reread, which must lose none of them.
    window.table()->sortByColumn(2, Qt::DescendingOrder);
    window.search()->setText(u"o"_qs);
    window.showPupil(u"Noé"_qs);
    // A series ends on another computer, and a pupil registers.
    eleves.results(u"Noé"_qs, recorded(1, {"Niveau 1 : 5 points."}));
    eleves.journal(u"Noé"_qs, kJournalHead + journalSeriesText("2026-03-11 09:00:00", 1, 5));
    eleves.results(u"Zoé"_qs, kNewPlayer);
    window.reread();
    QTRY_VERIFY(!window.loading());
    QCOMPARE(window.shownPupil()->name, u"Noé"_qs);
    QCOMPARE(window.shownPupil()->series.size(), 1);
    QCOMPARE(window.search()->text(), u"o"_qs);
    // Looked up again after the reread, since an index taken before it may no longer be valid.
    const QModelIndex noe = rowOf(window.table(), u"Noé"_qs);
    QCOMPARE(noe.siblingAtColumn(2).data().toString(), u"1"_qs);
    QCOMPARE(noe.siblingAtColumn(3).data().toString(), u"11/03/2026"_qs);
    QCOMPARE(noe.row(), 0); // still sorted by series
    // The new pupil appears under the search still in force because her name holds an "o".
    QVERIFY(rowOf(window.table(), u"Zoé"_qs).isValid());
    window.showClass();
    // The selection follows the pupil and not the row number, though the new series may have moved
    // the row.
    QCOMPARE(window.table()->selectionModel()->selectedRows().first().data().toString(), u"Noé"_qs);
}

void TestSuivi::csvExportAsShown() {
    ElevesFolder eleves;
    writeTrickyClass(eleves);
    QTemporaryDir out;
    ClassWindow window(eleves.path());
    // The search ignores accents, so "é" keeps every name with an e and drops only =2+3, the first
    // line after the heading.
    window.search()->setText(u"é"_qs);
    window.table()->sortByColumn(0, Qt::DescendingOrder);
    window.exportCsv(out.filePath(u"classe.csv"_qs));
    // Splitting at '\n' leaves any '\r' at the end of its line, so adding '\n' back restores the
    // line ends exactly. The lines expected run from 6 down to 2: the export follows both the
    // filter and the sort.
    const QList<QByteArray> lines = kTrickyCsv.split('\n');
    QCOMPARE(fileBytes(out.filePath(u"classe.csv"_qs)),
             "\xef\xbb\xbf" + lines[0] + '\n' + lines[6] + '\n' + lines[5] + '\n' + lines[4] +
                 '\n' + lines[3] + '\n' + lines[2] + '\n');
}

void TestSuivi::folderChosenAnyLevel_data() {
    QTest::addColumn<QString>("inside");
    // The teacher may pick the folder itself, the results folder inside it or the one above: all
    // three must lead to the same six pupils.
    QTest::newRow("Eleves") << u""_qs;
    QTest::newRow("KAZOU") << u"/KAZOU"_qs;
    QTest::newRow("the folder above") << u"/.."_qs;
}

void TestSuivi::folderChosenAnyLevel() {
    QFETCH(QString, inside);
    ElevesFolder eleves;
    writeTrickyClass(eleves);
    ClassWindow window(QDir::cleanPath(eleves.path() + inside));
    QCOMPARE(window.table()->model()->rowCount(), 6);
}

void TestSuivi::emptyClassSaysSo() {
    ElevesFolder eleves;
    ClassWindow window(eleves.path());
    // isVisible() is true only inside a window that is shown, so without this the check of the
    // note would fail.
    window.show();
    const QList<QLabel*> labels = window.findChildren<QLabel*>();
    const auto note =
        std::ranges::find(labels, u"Aucun élève inscrit dans ce dossier."_qs, &QLabel::text);
    QVERIFY(note != labels.end());
    QVERIFY((*note)->isVisible());
    QVERIFY(!window.table()->isVisible());
}

void TestSuivi::windowExportsNeverAmongThePupilsFiles() {
    ElevesFolder eleves;
    writeClass(eleves);
    ClassWindow window(eleves.path());
    QTRY_VERIFY(!window.loading());
    const QMap<QString, QByteArray> before = filesBelow(eleves.path());
    // Each refused export opens a box that waits for an answer; the closer has to be there before
    // the first one.
    MessageBoxCloser closer;
    window.exportCsv(eleves.dataFolder() + u"classe.csv"_qs);
    window.exportQuantitiesCsv(eleves.path() + u"/quantites.csv"_qs);
    // Bruno is an existing results file, so this export would replace a pupil's work with a PDF.
    window.exportPdf(eleves.dataFolder() + u"Bruno"_qs);
    window.exportParentsPdf(eleves.path() + u"/Journal/parents.pdf"_qs);
    window.showPupil(u"Anna"_qs);
    window.exportJournal(eleves.path() + u"/Journal/Anna.csv"_qs);
    // Five exports, five boxes with the same sentence: CSV, quantities, PDF, parents' pages and
    // journal all go through the same rule.
    QCOMPARE(closer.texts, QStringList(5, u"On n'enregistre pas dans le dossier des élèves : "
                                          u"choisissez un autre dossier."_qs));
    QCOMPARE(filesBelow(eleves.path()), before);
}

// The save dialogs open in the documents folder, else the home, never where the program runs.
void TestSuivi::saveDialogOpensInTheDocuments() {
    ElevesFolder eleves;
    writeClass(eleves);
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    // The home and documents folders are found from HOME, so the test uses a temporary one and not
    // the real user's.
    qputenv("HOME", home.path().toUtf8());
    // Puts HOME back on every way out, including a check that fails and returns early.
    const auto restore = qScopeGuard([&] { qputenv("HOME", oldHome); });
    ClassWindow window(eleves.path());
    QTRY_VERIFY(!window.loading());
    const QList<QAction*> actions = window.findChildren<QAction*>();
    const auto exportCsv = std::ranges::find(actions, u"Exporter en CSV…"_qs, &QAction::text);
    QVERIFY(exportCsv != actions.end());
    // The order matters: on the first pass the home has no Documents folder and must be used
    // itself; on the second, mkpath has just created it.
    for (const QString& folder : {home.path(), home.filePath(u"Documents"_qs)}) {
        QDir().mkpath(folder);
        QString opened;
        // Set before the action is triggered, because the dialog blocks that call. The shot runs
        // in the dialog's own event loop, notes the folder and closes it.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            // A failure here leaves only the lambda: the folder noted stays empty and the
            // comparison after the dialog fails too.
            QVERIFY(dialog);
            opened = dialog->directory().absolutePath();
            dialog->reject();
        });
        (*exportCsv)->trigger();
        QCOMPARE(opened, folder);
    }
}

void TestSuivi::journalExportNeedsAJournal() {
    ElevesFolder eleves;
    writeTrickyClass(eleves);
    ClassWindow window(eleves.path());
    const QList<QAction*> actions = window.findChildren<QAction*>();
    const auto exportJournal =
        std::ranges::find(actions, u"Exporter le journal de l'élève…"_qs, &QAction::text);
    QVERIFY(exportJournal != actions.end());
    // Disabled on the class, where no pupil is shown, and on the page of Noé, who has no journal;
    // enabled only for Léa, who has one.
    QVERIFY(!(*exportJournal)->isEnabled());
    window.showPupil(u"Noé"_qs);
    QVERIFY(!(*exportJournal)->isEnabled());
    window.showPupil(u"Léa"_qs);
    QVERIFY((*exportJournal)->isEnabled());
}

// A long remark takes what the row leaves, elided, whole in its tooltip; the chart stands
// beside the names.
// A name of 240 characters keeps the row on the window: elided in its column, whole in its tooltip.
void TestSuivi::longNameElided() {
    ElevesFolder eleves;
    writeClass(eleves);
    // Long, yet within the 255 bytes that common Linux file systems allow for a file name.
    const QString name = QString(240, u'x');
    eleves.results(name, registered(4));
    ClassWindow window(eleves.path());
    window.resize(1280, 800);
    QTRY_VERIFY(!window.loading());
    QTableView* table = window.table();
    // Under a third of the window, 426 pixels: the name must not push the other columns out of
    // sight.
    QVERIFY(table->columnWidth(columnIndex(Column::Name)) < 1280 / 3);
    // The model keeps the whole name and only the painting shortens it, so an exact match on the
    // displayed text still finds the pupil.
    const QModelIndexList found = table->model()->match(table->model()->index(0, 0),
                                                        Qt::DisplayRole, name, 1, Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    QVERIFY(found.first().data(Qt::ToolTipRole).toString().startsWith(name));
}

void TestSuivi::wholeRowAt1280Pixels() {
    ElevesFolder eleves;
    writeClass(eleves);
    QList<QByteArray> lines;
    // Every even i gives a damaged line: 20 out of 40, the number the remark must state.
    for (int i = 0; i < 40; ++i)
        lines.append(i % 2 ? "Niveau 3 : 12 points." : "une ligne abîmée");
    eleves.results(u"Yanis"_qs, recorded(3, lines));
    eleves.journal(u"Yanis"_qs, kJournalHead + "2026-03-02 09:00:0#\n2026-03-02 09:0#\n");
    ClassWindow window(eleves.path());
    window.resize(1280, 800);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTableView* table = window.table();
    QHeaderView* header = table->horizontalHeader();
    // The chart is moved in the header only: it is shown second, while its number in the model
    // stays kChartColumn.
    QCOMPARE(header->visualIndex(ClassModel::kChartColumn), 1);
    // A scroll bar whose maximum is 0 has nothing to scroll: the whole row fits.
    QCOMPARE(table->horizontalScrollBar()->maximum(), 0);
    const int chartRight = header->sectionViewportPosition(ClassModel::kChartColumn) +
                           header->sectionSize(ClassModel::kChartColumn);
    QVERIFY(chartRight <= table->viewport()->width());
    const QModelIndex yanis =
        rowOf(table, u"Yanis"_qs).siblingAtColumn(columnIndex(Column::Remark));
    const QString remark = yanis.data().toString();
    QVERIFY(remark.startsWith(u"20 lignes du fichier de résultats ignorées"_qs));
    QCOMPARE(yanis.data(Qt::ToolTipRole).toString(), remark);
    // Makes sure that the case is a real one: the remark is wider than its column, so it has to be
    // elided and its tooltip is needed.
    QVERIFY(table->fontMetrics().horizontalAdvance(remark) > header->sectionSize(yanis.column()));
}

void TestSuivi::headingsWhole_data() {
    QTest::addColumn<int>("width");
    QTest::newRow("1280 px") << 1280;
    QTest::newRow("1024 px") << 1024;
}

// Every column heading as wide as its words, "20 dernières séries" included, with the longest
// name the column takes; a period compared shows the second table too.
void TestSuivi::headingsWhole() {
    QFETCH(int, width);
    ElevesFolder eleves;
    writeClass(eleves);
    // Forty capital M, among the widest letters, bring the name column to its largest width and
    // leave the least room for the headings.
    eleves.results(QString(40, u'M'), recorded(3, {"Niveau 3 : 12 points."}));
    ClassWindow window(eleves.path());
    // Shows the comparison table, whose headings are checked in the same loop.
    window.periodSelector()->compareWith(Period{QDate(2026, 3, 1), QDate(2026, 3, 5)});
    window.resize(width, 768);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(!window.loading());
    for (const QTableView* table :
         {window.table(), static_cast<QTableView*>(window.comparison())}) {
        const QHeaderView* header = table->horizontalHeader();
        for (int section = 0; section < header->count(); ++section) {
            const QString title = table->model()->headerData(section, Qt::Horizontal).toString();
            // A section narrower than its size hint would cut its heading; the message names it
            // with both widths.
            QVERIFY2(header->sectionSize(section) >= header->sectionSizeHint(section),
                     qPrintable(u"%1: %2 < %3"_qs.arg(title)
                                    .arg(header->sectionSize(section))
                                    .arg(header->sectionSizeHint(section))));
        }
    }
    // simplified() turns a line break in the heading into a space, so the words are compared
    // wherever the heading is folded.
    QCOMPARE(window.table()
                 ->model()
                 ->headerData(ClassModel::kChartColumn, Qt::Horizontal)
                 .toString()
                 .simplified(),
             u"20 dernières séries"_qs);
}

void TestSuivi::qtDialogsInFrench() {
    // Sets the language of the whole application and is not undone here, so the tests declared
    // after this one run in French as well.
    speakFrench(*QCoreApplication::instance());
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), u"Annuler"_qs);
    QCOMPARE(QLocale().language(), QLocale::French);
    // The file dialogs' "Type" column.
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkdir(u"CP"_qs));
    QFileSystemModel files;
    const QModelIndex root = files.setRootPath(folder.path());
    // QFileSystemModel lists folders on a thread of its own, so the row appears a little later.
    QTRY_COMPARE(files.rowCount(root), 1);
    QCOMPARE(files.index(0, 2, root).data().toString(), u"Dossier"_qs);
    QCOMPARE(files.headerData(2, Qt::Horizontal).toString(), u"Type"_qs);
}

void TestSuivi::frenchDatesWhateverTheLocale() {
    const QByteArray all = qgetenv("LC_ALL"), lang = qgetenv("LANG"), time = qgetenv("LC_TIME");
    // LC_ALL overrides both LANG and LC_TIME. French dates therefore require it to be emptied and
    // its value moved to LANG, so that everything but the dates stays in the user's language.
    qputenv("LC_ALL", "en_US.UTF-8");
    frenchDatesInDialogs();
    QCOMPARE(qgetenv("LC_TIME"), "fr_FR.UTF-8");
    QVERIFY(qgetenv("LC_ALL").isEmpty());
    QCOMPARE(qgetenv("LANG"), "en_US.UTF-8");
    // Then the user's locale is back, for the C library too, which has no French here.
    userLocaleBack();
    QCOMPARE(qgetenv("LC_ALL"), "en_US.UTF-8");
    QCOMPARE(qgetenv("LANG"), lang);
    QCOMPARE(qgetenv("LC_TIME"), time);
    // An unset variable was saved as a null array and is unset again; setting it to an empty value
    // would leave it defined.
    for (const auto& [name, value] : {std::pair{"LC_ALL", all}, {"LANG", lang}, {"LC_TIME", time}})
        value.isNull() ? qunsetenv(name) : qputenv(name, value);
    // Makes the C library read its locale again from the restored variables; changing the
    // environment alone does not do so.
    std::setlocale(LC_ALL, "");
}

// A fresh presence file marks its pupil, with the computer in the tooltip, and nothing else:
// the remark and the CSV stay as they were. The mark goes with the file, or once it is stale.
void TestSuivi::marksWhoPlaysNow() {
    ElevesFolder eleves;
    writeClass(eleves);
    QVERIFY(QDir(eleves.path()).mkdir(u"Presence"_qs));
    const QString presence = eleves.path() + u"/Presence/Emma"_qs;
    writeBytes(presence, presenceBy("SALLE-3", "2026-12-16T09:42:07"));
    // Anna's file is no valid presence and is 121 seconds old: it must neither mark her nor
    // disturb Emma's mark.
    writeBytes(eleves.path() + u"/Presence/Anna"_qs, "\x01 pas une présence");
    setModified(eleves.path() + u"/Presence/Anna"_qs, QDateTime::currentDateTime().addSecs(-121));
    ClassWindow window(eleves.path());
    QAbstractItemModel* model = window.table()->model();
    const QModelIndex emma = model->index(4, 0);
    QCOMPARE(emma.data().toString(), u"Emma"_qs);
    QVERIFY(emma.data(Qt::DecorationRole).isValid());
    QVERIFY(emma.data(Qt::ToolTipRole).toString().contains(u"joue en ce moment sur SALLE-3"_qs));
    QCOMPARE(model->index(0, 0).data().toString(), u"Anna"_qs);
    QVERIFY(!model->index(0, 0).data(Qt::DecorationRole).isValid());
    QVERIFY(!model->index(4, columnIndex(Column::Remark)).data().toString().contains(u"joue"_qs));
    QTemporaryDir out;
    window.exportCsv(out.filePath(u"classe.csv"_qs));
    // Who is playing is a matter of the moment and never enters the CSV, which matches that of the
    // class without presence files.
    QCOMPARE(fileBytes(out.filePath(u"classe.csv"_qs)), "\xef\xbb\xbf" + kClassCsv);

    const QDateTime later = QDateTime::currentDateTime().addSecs(121);
    // The marks ask this function for the time, so the test moves the clock on by 121 seconds
    // instead of waiting. The file itself is unchanged; only its age grows.
    window.presence()->now = [later] { return later; };
    // timeout is a private signal of QTimer that other classes cannot emit, so it is called by
    // name. The refresh runs at once, through the same connection as in real use.
    QVERIFY(QMetaObject::invokeMethod(window.presence()->refreshTimer, "timeout",
                                      Qt::DirectConnection));
    // Read off the GUI thread: the marks stay until the reading is done.
    QVERIFY(window.presence()->reading());
    QVERIFY(emma.data(Qt::DecorationRole).isValid());
    QTRY_VERIFY(!window.presence()->reading());
    QVERIFY(!emma.data(Qt::DecorationRole).isValid());
    QVERIFY(!emma.data(Qt::ToolTipRole).toString().contains(u"joue"_qs));

    // Back at the real time, the same file is fresh again and the mark returns, which shows that
    // it had gone only because of its age.
    window.presence()->now = [] { return QDateTime::currentDateTime(); };
    window.presence()->refresh();
    QTRY_VERIFY(!window.presence()->reading());
    QVERIFY(emma.data(Qt::DecorationRole).isValid());
    // A file that is removed takes the mark away at the next refresh, without waiting for it to
    // grow old.
    QVERIFY(QFile::remove(presence));
    window.presence()->refresh();
    QTRY_VERIFY(!window.presence()->reading());
    QVERIFY(!emma.data(Qt::DecorationRole).isValid());
}

// A pipe among many pupils holds neither the loading nor the window's end.
void TestSuivi::closingWhileLoadingEnds() {
    ElevesFolder eleves;
    for (int i = 0; i < 150; ++i)
        eleves.results(u"eleve%1"_qs.arg(i, 3, 10, QChar(u'0')), "Niveau atteint\n4\nx\n");
    // The name sorts between eleve075 and eleve076, so the pipe is met in the middle of the
    // reading. An attempt to read it would block for want of a writer.
    QCOMPARE(::mkfifo(QFile::encodeName(eleves.dataFolder() + u"eleve075b"_qs).constData(), 0644),
             0);
    {
        // The window is destroyed at the end of this block while the reading is still running; the
        // test goes on only if that does not wait for ever.
        ClassWindow window(eleves.path());
        QVERIFY(window.loading());
    }
    ClassWindow window(eleves.path());
    QTRY_VERIFY(!window.loading());
    // The 150 pupils and the pipe, which keeps a row of its own.
    QCOMPARE(window.table()->model()->rowCount(), 151);
}

// F5 and a period chosen again and again while the class and its quantities are read off the
// GUI thread, as pupils end their series: the table and the quantities end as the files are.
void TestSuivi::rereadsWhileReading() {
    ElevesFolder eleves;
    const auto name = [](int i) { return u"eleve%1"_qs.arg(i, 3, 10, QChar(u'0')); };
    for (int i = 0; i < 100; ++i) {
        // Levels go round from 1 to 12 and quantities from 1 to 90, so an answer or a row given to
        // the wrong pupil would change the exports.
        eleves.results(name(i), recorded(1 + i % 12, {"Niveau 1 : 20 points."}));
        eleves.journal(name(i),
                       kJournalHead + journalText("2026-10-05 09:00:02", "2026-10-05 09:00:00",
                                                  1 + i % 12, 1 + i % 90, "47", 900 + i));
    }
    ClassWindow window(eleves.path());
    window.showQuantities();
    const QList<QAction*> actions = window.findChildren<QAction*>();
    const auto reread = std::ranges::find(actions, u"Relire le dossier"_qs, &QAction::text);
    QVERIFY(reread != actions.end());
    for (int round = 0; round < 6; ++round) {
        eleves.results(name(round),
                       recorded(2, {"Niveau 1 : 20 points.", "Niveau 2 : 25 points."}));
        eleves.journal(name(round),
                       kJournalHead + journalText("2026-11-09 09:00:02", "2026-11-09 09:00:00", 2,
                                                  47, "74", 1000 + round));
        (*reread)->trigger();
        // Even rounds ask for November and odd ones for everything, each between two rereads, so
        // that results read for one period may arrive when another is already chosen.
        if (round % 2 == 0)
            window.periodSelector()->setDays({QDate(2026, 11, 1), QDate(2026, 11, 30)});
        else
            window.periodSelector()->choose(PeriodChoice::All);
        (*reread)->trigger();
        // Lets finished readings deliver their rows between rounds; without it they would all
        // arrive after the last change.
        QCoreApplication::processEvents();
    }
    // The last choice is the whole time, whatever is still being read. The exports must match this
    // one, which is the empty period given to readClassQuantities below.
    window.periodSelector()->choose(PeriodChoice::All);
    QTRY_VERIFY(!window.loading() && !window.quantities()->loading());
    const QString dataFolder = eleves.dataFolder();
    QTemporaryDir out;
    window.exportCsv(out.filePath(u"classe.csv"_qs));
    // The expected bytes come from a fresh reading of the files, so a row left over from an
    // earlier round shows as a difference.
    QCOMPARE(fileBytes(out.filePath(u"classe.csv"_qs)),
             "\xef\xbb\xbf" + classCsv(classTable(dataFolder)));
    window.exportQuantitiesCsv(out.filePath(u"quantites.csv"_qs));
    QCOMPARE(fileBytes(out.filePath(u"quantites.csv"_qs)),
             "\xef\xbb\xbf" + quantitiesCsv(readClassQuantities(dataFolder, {})));
}

// Ten confusions and the speed beside the grid in a 1000×820 window: the page's last line is
// painted whole, with a clear strip under it, and scrolling brings it into sight.
void TestSuivi::pupilPageReachesItsLastLine() {
    ElevesFolder eleves;
    QByteArray journal = kJournalHead;
    // Twelve confusions, from 10 read as 20 to 21 read as 31, while the page is checked below for
    // exactly ten: it leaves two out.
    for (int n = 10; n < 22; ++n) {
        journal += journalText("2026-10-05 09:00:" + QByteArray::number(n + 10),
                               "2026-10-05 09:00:00", 5, n, QByteArray::number(n + 10), 1000);
    }
    // Right answers in every range, in two months: a sentence for each, and how each changed.
    for (const QByteArray& day :
         {QByteArrayLiteral("2026-10-06"), QByteArrayLiteral("2026-11-06")}) {
        const QByteArray start = day + " 09:00:00";
        // Every number from 1 to 9, then 12, 15 and so on up to 96. The minutes, 10 + n / 6, run
        // from 10 to 26: always two digits and never going back.
        for (int n = 1; n < 99; n += n < 9 ? 1 : 3) {
            // 3000 in October and 1500 in November, for the same right answers: the change between
            // the months is large enough to be told.
            journal += journalText(day + " 09:" + QByteArray::number(10 + n / 6) + ":00", start, 5,
                                   n, QByteArray::number(n), day.endsWith("10-06") ? 3000 : 1500);
        }
    }
    eleves.results(u"Anna"_qs, recorded(5, {}));
    eleves.journal(u"Anna"_qs, journal);
    // The lines of text and charts beside the grid, in a window of that size, scrolled to the
    // bottom; none when the page's end cannot be brought into sight.
    const auto linesBeside = [&](const QSize& size) {
        // A failure is returned as -1, since the test macros return nothing and cannot be used in
        // a lambda that gives a number.
        ClassWindow window(eleves.path());
        window.resize(size);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return -1;
        window.showPupil(u"Anna"_qs);
        auto* view = window.findChild<PupilPageView*>();
        // The count of lines means something only with a full page: ten confusions and some
        // sentences on speed.
        if (!view || view->detail().confusions.size() != 10 || view->detail().speed.isEmpty())
            return -1;
        // The first paint sets the page's height; the second is the one the teacher sees.
        view->grab();
        // Lets the height found by the first painting reach the layout before the picture is
        // taken.
        QCoreApplication::processEvents();
        const QImage page = view->grab().toImage();
        const auto inked = [&](int y) {
            // Only the right half is looked at, where the text stands beside the grid; one pixel
            // dark enough makes the row count as ink.
            for (int x = page.width() / 2; x < page.width(); ++x) {
                if (qGray(page.pixel(x, y)) < 160)
                    return true;
            }
            return false;
        };
        // From the grid's top down: the chart above it takes the window's height.
        int gridTop = 0;
        // The grid's top is the first height at which a point near the left edge has a tooltip.
        while (gridTop < page.height() && view->tipAt(QPointF(30, gridTop)).isEmpty())
            ++gridTop;
        int lines = 0;
        int inkBottom = 0;
        // A line is counted where an inked row follows a blank one, so two lines that touched
        // would count as one. The sum expected at the end is 30 bands. The test for row 0 comes
        // first so that row -1 is never read.
        for (int y = gridTop; y < page.height(); ++y) {
            if (inked(y) && (y == 0 || !inked(y - 1)))
                ++lines;
            if (inked(y))
                inkBottom = y;
        }
        // A line running off the page's bottom edge is cut.
        if (inkBottom >= page.height() - 6)
            return -1;
        // The page's parent is the scroll area's viewport, and the parent of that is the scroll
        // area itself. The margin of 4 pixels brings the strip under the last line into view too.
        if (auto* scroll = qobject_cast<QScrollArea*>(view->parentWidget()->parentWidget()))
            scroll->ensureVisible(0, inkBottom, 0, 4);
        // visibleRegion() is clipped by the viewport, so the last inked row belongs to it only if
        // scrolling really could reach it.
        return view->visibleRegion().contains(QPoint(page.width() / 2, inkBottom)) ? lines : -1;
    };
    // Beside the grid: the confusions' title and its 10 lines, the shades' 2 rows, the legend's
    // 7 lines, the speed's title and 3 sentences, its chart's key, the chart (3 bands of ink: the
    // figures with the axes, the months), then the 2 lines of its rule.
    QCOMPARE(linesBeside(QSize(1000, 820)), 1 + 10 + 2 + 7 + 1 + 3 + 1 + 3 + 2);
}

QTEST_MAIN(TestSuivi)
#include "tst_suivi.moc"
