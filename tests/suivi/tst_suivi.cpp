// The teachers' program: its command line run as a process, and its window driven through its
// handlers on the offscreen platform.

#include "fixture.h"
#include "quantitiesclass.h"
#include "suivi/classwindow.h"
#include "suivi/comparisonview.h"
#include "suivi/levelsview.h"
#include "suivi/periodselector.h"
#include "suivi/quantitiesview.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QTableView>

namespace {

struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// The program, without a display.
Run runProgram(const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(u"DISPLAY"_qs);
    environment.remove(u"WAYLAND_DISPLAY"_qs);
    environment.remove(u"QT_QPA_PLATFORM"_qs);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(SUIVI_PROGRAM), arguments);
    process.waitForFinished(30000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

// The row of the table, as shown (sorted and filtered), that names the pupil.
QModelIndex rowOf(QTableView* table, const QString& name) {
    QAbstractItemModel* model = table->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, 0).data().toString() == name)
            return model->index(row, 0);
    }
    return {};
}

} // namespace

class TestSuivi : public QObject {
    Q_OBJECT

private slots:
    void csvOnStandardOutput();
    void csvOfMissingFolder_data();
    void csvOfMissingFolder();
    void help();
    void csvOfAPeriodOrOfTheQuantities_data();
    void csvOfAPeriodOrOfTheQuantities();
    void wrongOptions_data();
    void wrongOptions();

    void windowShowsTheClass();
    void filterOnNames();
    void choosingARowShowsThePage();
    void exportsAreTheSameBytes();
    void pdfOfTableAndPage();
    void largeClassLoadsBehindAProgressBar();
    void quantitiesLeadToAPupilsPage();
    void periodChangesEveryView();
    void twoPeriodsSideBySide();
    void levelsAndBlockedPupils();
};

void TestSuivi::csvOnStandardOutput() {
    ElevesFolder eleves;
    writeClass(eleves);
    const Run run = runProgram({u"--csv"_qs, eleves.path()});
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, kClassCsv);
}

void TestSuivi::csvOfMissingFolder_data() {
    QTest::addColumn<QString>("inside");
    QTest::newRow("no folder") << u"absent"_qs;
    QTest::newRow("a folder without KAZOU") << u"."_qs;
}

void TestSuivi::csvOfMissingFolder() {
    QFETCH(QString, inside);
    QTemporaryDir dir;
    const Run run = runProgram({u"--csv"_qs, dir.filePath(inside)});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.err.count('\n'), 1);
    QVERIFY(run.err.endsWith('\n'));
    QVERIFY2(run.err.contains("dossier"), run.err.constData());
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void TestSuivi::help() {
    const Run run = runProgram({u"--help"_qs});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.out.startsWith("Usage : constellation-suivi [DOSSIER]\n"));
    QVERIFY(run.out.contains("--csv [DOSSIER]"));
}

void TestSuivi::csvOfAPeriodOrOfTheQuantities_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("firstRow");
    QTest::newRow("since November")
        << QStringList{u"--csv"_qs, u"--depuis"_qs, u"2026-11-01"_qs}
        << QByteArray("Anna;5;1;2026-11-09;1;1;1,0;1 s\xc3\xa9rie sans date\r\n");
    QTest::newRow("until October")
        << QStringList{u"--jusqu-au"_qs, u"2026-10-31"_qs, u"--csv"_qs}
        << QByteArray("Anna;5;1;2026-10-05;3;3;3,0;1 s\xc3\xa9rie sans date\r\n");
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
    const qsizetype header = run.out.indexOf('\n') + 1;
    QCOMPARE(run.out.mid(header, firstRow.size()), firstRow);
}

void TestSuivi::wrongOptions_data() {
    QTest::addColumn<QStringList>("options");
    QTest::newRow("quantities without --csv") << QStringList{u"--quantites"_qs};
    QTest::newRow("no day") << QStringList{u"--csv"_qs, u"--depuis"_qs};
    QTest::newRow("not a day") << QStringList{u"--csv"_qs, u"--depuis"_qs, u"2026-02-30"_qs};
    QTest::newRow("French order") << QStringList{u"--csv"_qs, u"--jusqu-au"_qs, u"31/10/2026"_qs};
    QTest::newRow("twice") << QStringList{u"--csv"_qs, u"--depuis"_qs, u"2026-11-01"_qs,
                                          u"--depuis"_qs, u"2026-11-02"_qs};
}

void TestSuivi::wrongOptions() {
    QFETCH(QStringList, options);
    const Run run = runProgram(options);
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QByteArray());
    QVERIFY(run.err.startsWith("Usage : constellation-suivi"));
}

void TestSuivi::windowShowsTheClass() {
    ElevesFolder eleves;
    writeClass(eleves);
    ClassWindow window(eleves.path());
    QCOMPARE(window.windowTitle(),
             QString::fromUtf8("Constellation \xe2\x80\x94 suivi de la classe"));
    QAbstractItemModel* model = window.table()->model();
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
    auto* filter = window.findChild<QLineEdit*>();
    QVERIFY(filter);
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
        const auto back = std::ranges::find(actions, u"← Toute la classe"_qs, &QAction::text);
        return back != actions.end() && (*back)->isEnabled();
    };
    QVERIFY(!window.shownPupil());
    QVERIFY(!backToClass());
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
    QVERIFY(!window.shownPupil());
}

void TestSuivi::exportsAreTheSameBytes() {
    ElevesFolder eleves;
    writeClass(eleves);
    QTemporaryDir out;
    ClassWindow window(eleves.path());
    window.exportCsv(out.filePath(u"classe.csv"_qs));
    QCOMPARE(fileBytes(out.filePath(u"classe.csv"_qs)), kClassCsv);
    window.showPupil(u"Emma"_qs);
    window.exportJournal(out.filePath(u"Emma.csv"_qs));
    QCOMPARE(fileBytes(out.filePath(u"Emma.csv"_qs)),
             fileBytes(eleves.path() + u"/Journal/Emma.csv"_qs));
}

void TestSuivi::pdfOfTableAndPage() {
    ElevesFolder eleves;
    writeClass(eleves);
    QTemporaryDir out;
    ClassWindow window(eleves.path());
    window.exportPdf(out.filePath(u"classe.pdf"_qs));
    window.showPupil(u"Anna"_qs);
    window.exportPdf(out.filePath(u"Anna.pdf"_qs));
    for (const QString& name : {u"classe.pdf"_qs, u"Anna.pdf"_qs}) {
        const QByteArray pdf = fileBytes(out.filePath(name));
        QVERIFY2(pdf.startsWith("%PDF-"), qPrintable(name));
        QVERIFY2(pdf.contains("/MediaBox [0 0 595"), qPrintable(name)); // A4
    }
}

void TestSuivi::largeClassLoadsBehindAProgressBar() {
    ElevesFolder eleves;
    const int size = 150;
    for (int i = 0; i < size; ++i)
        eleves.results(u"eleve%1"_qs.arg(i, 3, 10, QChar(u'0')), "Niveau atteint\n4\nx\n");
    ClassWindow window(eleves.path());
    QVERIFY(window.loading());
    QTRY_VERIFY(!window.loading());
    QCOMPARE(window.table()->model()->rowCount(), size);
    QCOMPARE(window.table()->model()->index(size - 1, 1).data().toString(), u"4"_qs);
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
    QCOMPARE(view->pupils()->count(), 2);
    QVERIFY(view->pupils()->item(0)->text().startsWith(u"Bruno : 1 juste(s) sur 4 (0,25)"_qs));
    emit view->pupils()->itemActivated(view->pupils()->item(0));
    QVERIFY(window.shownPupil());
    QCOMPARE(window.shownPupil()->name, u"Bruno"_qs);
}

void TestSuivi::periodChangesEveryView() {
    ElevesFolder eleves;
    writeQuantitiesClass(eleves);
    ClassWindow window(eleves.path());
    window.showQuantities();
    QTRY_VERIFY(!window.quantities()->loading());
    window.periodSelector()->setDays({QDate(2026, 11, 1), QDate(2026, 11, 30)});
    QTRY_VERIFY(!window.quantities()->loading());
    QCOMPARE(window.quantities()->quantities().cells[47].answered, 2);
    const QModelIndex anna = rowOf(window.table(), u"Anna"_qs);
    QCOMPARE(anna.siblingAtColumn(2).data().toString(), u"1"_qs);
    QCOMPARE(anna.siblingAtColumn(7).data().toString(),
             QString::fromUtf8("1 s\xc3\xa9rie sans date"));
    window.showPupil(u"Anna"_qs);
    QCOMPARE(window.shownPupil()->series, (QList<SeriesScore>{{5, 1}}));
    QCOMPARE(window.shownPupil()->grid[47], QuantityCell{});
    // The exports follow the period.
    QTemporaryDir out;
    window.exportCsv(out.filePath(u"classe.csv"_qs));
    QVERIFY(fileBytes(out.filePath(u"classe.csv"_qs)).contains("\r\nAnna;5;1;2026-11-09;"));
    window.exportQuantitiesCsv(out.filePath(u"quantites.csv"_qs));
    QVERIFY(fileBytes(out.filePath(u"quantites.csv"_qs)).contains("\r\n47;2;2;1;0,50;"));
}

void TestSuivi::twoPeriodsSideBySide() {
    ElevesFolder eleves;
    writeQuantitiesClass(eleves);
    ClassWindow window(eleves.path());
    QVERIFY(!window.comparison()->isVisibleTo(&window));
    window.periodSelector()->setDays({QDate(2026, 11, 1), QDate(2026, 11, 30)});
    window.periodSelector()->compareWith(Period{QDate(2026, 10, 1), QDate(2026, 10, 31)});
    QVERIFY(window.comparison()->isVisibleTo(&window));
    QTRY_COMPARE(window.comparison()->rowCount(), 4);
    QCOMPARE(window.comparison()->item(0, 0)->text(), u"Anna"_qs);
    QCOMPARE(window.comparison()->item(0, 8)->text(), u"-2,0"_qs);
    window.periodSelector()->compareWith(std::nullopt);
    QVERIFY(!window.comparison()->isVisibleTo(&window));
}

void TestSuivi::levelsAndBlockedPupils() {
    ElevesFolder eleves;
    writeQuantitiesClass(eleves);
    QByteArray results = "Niveau atteint :\n4\nTes r\xc3\xa9sultats :\nNiveau 3 : 21 points.";
    for (int i = 0; i < 10; ++i)
        results += "\nNiveau 4 : 9 points.";
    eleves.results(u"Emma"_qs, results);
    ClassWindow window(eleves.path());
    window.showLevels();
    QVERIFY(window.windowTitle().endsWith(u"Les niveaux"_qs));
    QCOMPARE(window.levels()->stats().pupils[5], 4);
    QCOMPARE(window.levels()->stats().pupils[4], 1);
    // Level 4: Anna passed it in one series, Emma not yet.
    QCOMPARE(window.levels()->stats().passedBy[4], 1);
    QCOMPARE(window.levels()->stats().medianSeries[4], 1);
    const QString blocked = QString::fromUtf8("bloqu\xc3\xa9 au niveau 4 depuis 10 s\xc3\xa9ries");
    QVERIFY(window.levels()->blockedList().contains(u"Emma : "_qs + blocked));
    const QModelIndex emma = rowOf(window.table(), u"Emma"_qs);
    QVERIFY(emma.data(Qt::ToolTipRole).toString().contains(blocked));
    QVERIFY(emma.siblingAtColumn(1).data(Qt::BackgroundRole).isValid());
    QCOMPARE(emma.siblingAtColumn(7).data().toString(), blocked);
}

QTEST_MAIN(TestSuivi)
#include "tst_suivi.moc"
