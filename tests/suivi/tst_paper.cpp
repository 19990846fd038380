// SPDX-License-Identifier: GPL-3.0-or-later
// The printed pages: the PDFs written by the command line and the window, read back through
// poppler's own text and word boxes and, for the class's grid, its pixels in grey; and the chart's
// bars in grey.

#include "charts.h"
#include "classfolder.h"
#include "classwindow.h"
#include "groupsclass.h"
#include "groupsview.h"
#include "paperflow.h"
#include "pdfpages.h"
#include "periodselector.h"
#include "program.h"
#include "quantitiesclass.h"
#include "quantitiesview.h"
#include "smalldisk.h"

#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTableView>

namespace {

// "tst_paper-XXXXXX — Eleves": the name each page's heading gives the folder.
QString classNameOf(const ElevesFolder& eleves) {
    return QFileInfo(eleves.path()).dir().dirName() + u" — Eleves"_qs;
}

// The test class, with pupils enough for several pages of the class table.
struct PaperClass {
    PaperClass() {
        writeClass(eleves);
        for (int i = 1; i <= 40; ++i) {
            eleves.results(
                u"Élève n°%1 au prénom composé et au nom de famille assez long"_qs.arg(i),
                recorded(4, {"Niveau 4 : 22 points.", "Niveau 4 : 9 points.", "ligne de trop",
                             "autre ligne de trop"}));
        }
    }
    QString className() const { return classNameOf(eleves); }
    QString pdf(const QString& name) const { return out.filePath(name); }

    ElevesFolder eleves;
    QTemporaryDir out;
};

} // namespace

class TestPaper : public QObject {
    Q_OBJECT

private slots:
    void classTable();
    void pupilPage();
    void parentsPages();
    void aPeriodOnPaper_data();
    void aPeriodOnPaper();
    void windowPrintsTheTableAsShown();
    void pupilFoundAsTheSearchDoes_data();
    void pupilFoundAsTheSearchDoes();
    void failures_data();
    void failures();
    void pdfOnAFullDisk();
    void promotedBarsDifferInGrey();
    void sharesShadedApartInGrey();
    void seriesChartMarksAndDays();
    void promotionLineAtPromotionScore();
    void classPerQuantity();
    void tenConfusionsFitThePage();
    void windowPrintsTheQuantitiesShown();
    void groupsOnePerPage();
    void windowPrintsTheGroups();
    void weekOnOnePage();
    void weekOfALargeClassFlowsOn();
    void windowPrintsThisWeek();
    void exportsAskedWhileReadingAllFollow_data();
    void exportsAskedWhileReadingAllFollow();
    void levelChangeOnTheSteps();
    void headingNeverEndsAPage();
};

void TestPaper::classTable() {
    const PaperClass paper;
    const Run run = runProgram({u"--pdf"_qs, paper.pdf(u"classe.pdf"_qs), paper.eleves.path()});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QByteArray());
    const QList<Page> pages = pdfWords(paper.pdf(u"classe.pdf"_qs));
    QVERIFY(pages.size() >= 2);
    checkPages(pages, paper.className());
    for (const Page& page : pages) {
        const QString text = pageText(page);
        QVERIFY(text.contains(u"★ niveau 12"_qs));
        QVERIFY(text.contains(u"20 dernières séries"_qs));
    }
    // Anna's last day as people write it, a word of its own, and on the same line beside it
    // the whole mark of a pupil who has not played for two weeks.
    const Page& first = pages.first();
    const auto day =
        std::ranges::find_if(first, [](const Word& word) { return word.text == u"09/03/2026"_qs; });
    QVERIFY(day != first.end());
    QVERIFY(std::ranges::any_of(first, [&](const Word& word) {
        return word.text == u"○"_qs &&
               std::abs(word.box.center().y() - day->box.center().y()) < 2 &&
               word.box.left() > day->box.right();
    }));
    QCOMPARE(pdfTitle(paper.pdf(u"classe.pdf"_qs)), paper.className());
}

void TestPaper::pupilPage() {
    const PaperClass paper;
    const Run run = runProgram(
        {u"--pdf"_qs, paper.pdf(u"Anna.pdf"_qs), u"--eleve"_qs, u"Anna"_qs, paper.eleves.path()});
    QCOMPARE(run.exitCode, 0);
    const QList<Page> pages = pdfWords(paper.pdf(u"Anna.pdf"_qs));
    QCOMPARE(pages.size(), 1);
    checkPages(pages, paper.className());
    QVERIFY(pageText(pages.first()).contains(u"47 lu comme"_qs) ||
            pageText(pages.first()).contains(u"35 lu comme 53"_qs));
    QCOMPARE(pdfTitle(paper.pdf(u"Anna.pdf"_qs)), u"Anna"_qs);
}

void TestPaper::parentsPages() {
    const PaperClass paper;
    const Run run = runProgram(
        {u"--pdf"_qs, paper.pdf(u"parents.pdf"_qs), u"--parents"_qs, paper.eleves.path()});
    QCOMPARE(run.exitCode, 0);
    // Who gets no page is told to the teacher.
    QVERIFY2(run.err.contains("Bruno") && run.err.contains("Fanny"), run.err.constData());
    const QList<Page> pages = pdfWords(paper.pdf(u"parents.pdf"_qs));
    checkPages(pages, paper.className());
    // Anna, Chloé, Emma and the forty pupils of the second page played; each has one page.
    QCOMPARE(pages.size(), 43);
    QStringList names;
    for (const Page& page : pages)
        names.append(pageText(page));
    const auto pagesOf = [&](const QString& name) {
        return std::ranges::count_if(names, [&](const QString& text) {
            return text.contains(u"Eleves imprimé le "_qs + today() + u" "_qs + name + u" "_qs);
        });
    };
    for (const QString& name : {u"Anna"_qs, u"Emma"_qs, u"Chloé \"la grande\"; CP"_qs})
        QVERIFY2(pagesOf(name) == 1, qPrintable(name));
    QCOMPARE(pagesOf(u"Bruno"_qs), 0);
    const QString anna = *std::ranges::find_if(
        names, [](const QString& text) { return text.contains(u" Anna "_qs); });
    for (const QString& sentence :
         {u"Niveau 3 sur 12 : les quantités de 1 à 29."_qs, u"4 séries du 2 mars au 9 mars."_qs,
          u"Pas assez de séries récentes pour en dire plus."_qs})
        QVERIFY2(anna.contains(sentence), qPrintable(sentence));
    // Her only answer at her level was left unanswered: 47 is past level 3's range, and says
    // nothing of her now.
    QVERIFY(!anna.contains(u"S'entraîne"_qs));
    // In French alphabetical order, each with the teacher's frame.
    QVERIFY(names.first().contains(u" Anna "_qs));
    QVERIFY(names[1].contains(u" Chloé "_qs));
    QVERIFY(names[2].contains(u" Élève n°"_qs));
    QVERIFY(names.last().contains(u" Emma "_qs));
    for (const QString& text : names)
        QVERIFY(text.contains(u"Mot de l'enseignant :"_qs));
    QVERIFY(!names.join(u' ').contains(u"médian"_qs));
    QCOMPARE(pdfTitle(paper.pdf(u"parents.pdf"_qs)),
             u"Pages des parents — "_qs + paper.className());
}

void TestPaper::aPeriodOnPaper_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("leftOut");
    QTest::addColumn<QString>("heading");
    // Anna read 35 as 53 on 2 March and played again on 9 March.
    QTest::newRow("class table") << QStringList{u"--jusqu-au"_qs, u"2026-03-05"_qs}
                                 << u"02/03/2026"_qs << u"09/03/2026"_qs
                                 << u", jusqu'au 05/03/2026"_qs;
    QTest::newRow("pupil's page") << QStringList{u"--eleve"_qs, u"Anna"_qs, u"--depuis"_qs,
                                                 u"2026-03-05"_qs}
                                  << u"Anna"_qs << u"35 lu comme 53"_qs
                                  << u", depuis le 05/03/2026"_qs;
    QTest::newRow("class per quantity")
        << QStringList{u"--depuis"_qs, u"2026-03-05"_qs, u"--quantites"_qs}
        << u"La classe par quantité"_qs << u"35 lu comme 53"_qs << u", depuis le 05/03/2026"_qs;
}

void TestPaper::aPeriodOnPaper() {
    QFETCH(QStringList, options);
    QFETCH(QString, shown);
    QFETCH(QString, leftOut);
    const PaperClass paper;
    const QString pdf = paper.pdf(u"periode.pdf"_qs);
    const Run run =
        runProgram(QStringList{u"--pdf"_qs, pdf} + options + QStringList{paper.eleves.path()});
    QCOMPARE(run.exitCode, 0);
    const QList<Page> pages = pdfWords(pdf);
    QFETCH(QString, heading);
    checkPages(pages, paper.className() + heading);
    const QString text = pageText(pages.first());
    QVERIFY2(text.contains(shown), qPrintable(text));
    QVERIFY2(!text.contains(leftOut), qPrintable(text));
}

void TestPaper::windowPrintsTheTableAsShown() {
    const PaperClass paper;
    ClassWindow window(paper.eleves.path());
    QTRY_VERIFY(!window.loading());
    window.findChild<QLineEdit*>()->setText(u"mm"_qs);
    window.exportParentsPdf(paper.pdf(u"parents.pdf"_qs));
    const QList<Page> parents = pdfWords(paper.pdf(u"parents.pdf"_qs));
    QCOMPARE(parents.size(), 1);
    QVERIFY(!boxOf(parents.first(), u"Emma"_qs).isEmpty());

    window.findChild<QLineEdit*>()->clear();
    window.table()->sortByColumn(1, Qt::AscendingOrder);
    window.exportPdf(paper.pdf(u"classe.pdf"_qs));
    const Page first = pdfWords(paper.pdf(u"classe.pdf"_qs)).first();
    const QRectF bruno = boxOf(first, u"Bruno"_qs);
    const QRectF anna = boxOf(first, u"Anna"_qs);
    QVERIFY(!bruno.isEmpty() && !anna.isEmpty());
    QVERIFY(bruno.top() < anna.top()); // level 1 above level 3, unlike in the names' order
}

void TestPaper::pupilFoundAsTheSearchDoes_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("title"); // of the PDF, or what standard error says
    QTest::newRow("without accents nor capital") << u"maelys"_qs << 0 << u"Maëlys"_qs;
    QTest::newRow("exact") << u"Maëlys"_qs << 0 << u"Maëlys"_qs;
    QTest::newRow("two alike: refused, both named")
        << u"eloi"_qs << 1 << u"plusieurs élèves répondent à « eloi » : Eloi, Éloi"_qs;
    QTest::newRow("one of the two by its exact name") << u"Éloi"_qs << 0 << u"Éloi"_qs;
    QTest::newRow("a part of a name is no name") << u"mae"_qs << 1 << u"pas d'élève « mae »"_qs;
}

void TestPaper::pupilFoundAsTheSearchDoes() {
    QFETCH(QString, typed);
    QFETCH(int, exitCode);
    QFETCH(QString, title);
    ElevesFolder eleves;
    for (const QString& name : {u"Maëlys"_qs, u"Éloi"_qs, u"Eloi"_qs})
        eleves.results(name, recorded(2, {"Niveau 2 : 12 points."}));
    QTemporaryDir out;
    const QString pdf = out.filePath(u"eleve.pdf"_qs);
    const Run run = runProgram({u"--pdf"_qs, pdf, u"--eleve"_qs, typed, eleves.path()});
    QCOMPARE(run.exitCode, exitCode);
    if (exitCode == 0)
        QCOMPARE(pdfTitle(pdf), title);
    else
        QVERIFY2(QString::fromUtf8(run.err).contains(title), run.err.constData());
}

void TestPaper::failures_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("pdf");
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("unknown pupil") << QStringList{u"--eleve"_qs, u"Zoé"_qs} << QString()
                                   << u"zoe.pdf"_qs << QByteArray("pas d'élève « Zoé »");
    QTest::newRow("pupil outside the folder")
        << QStringList{u"--eleve"_qs, u"../KAZOU/Anna"_qs} << QString() << u"x.pdf"_qs
        << QByteArray("pas d'élève");
    QTest::newRow("missing folder")
        << QStringList{} << u"/nulle/part/Eleves"_qs << u"c.pdf"_qs << QByteArray("n'existe pas");
    QTest::newRow("folder of the PDF missing")
        << QStringList{u"--parents"_qs} << QString() << u"absent/parents.pdf"_qs
        << QByteArray("/absent/parents.pdf » : fichier ou dossier introuvable\n");
    QTest::newRow("PDF is a folder") << QStringList{} << QString() << u"dossier.pdf"_qs
                                     << QByteArray("/dossier.pdf » : accès refusé\n");
    QTest::newRow("class per quantity into a folder")
        << QStringList{u"--quantites"_qs} << QString() << u"dossier.pdf"_qs
        << QByteArray("/dossier.pdf » : accès refusé\n");
    QTest::newRow("class per quantity of a missing folder")
        << QStringList{u"--quantites"_qs, u"--depuis"_qs, u"2026-11-01"_qs}
        << u"/nulle/part/Eleves"_qs << u"q.pdf"_qs << QByteArray("n'existe pas");
}

void TestPaper::failures() {
    QFETCH(QStringList, options);
    QFETCH(QString, folder);
    QFETCH(QString, pdf);
    QFETCH(QByteArray, message);
    const PaperClass paper;
    QVERIFY(QDir(paper.out.path()).mkdir(u"dossier.pdf"_qs));
    // "vide": a class folder whose only pupil has not played yet.
    QVERIFY(QDir(paper.out.path()).mkpath(u"vide/KAZOU"_qs));
    QFile pupil(paper.pdf(u"vide/KAZOU/Zoé"_qs));
    QVERIFY(pupil.open(QIODevice::WriteOnly));
    pupil.write(kNewPlayer);
    pupil.close();
    const QString eleves = folder.isEmpty()       ? paper.eleves.path()
                           : folder == u"vide"_qs ? paper.pdf(folder)
                                                  : folder;
    const QStringList before = QDir(paper.out.path()).entryList(QDir::AllEntries | QDir::Hidden);
    const Run run =
        runProgram(QStringList{u"--pdf"_qs, paper.pdf(pdf)} + options + QStringList{eleves});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.startsWith("constellation-suivi : ") && run.err.count('\n') == 1,
             run.err.constData());
    QVERIFY2(run.err.contains(message), run.err.constData());
    if (message.endsWith('\n'))
        QVERIFY2(run.err.startsWith("constellation-suivi : impossible d'écrire « "),
                 run.err.constData());
    // Nothing left behind, not even a temporary file.
    QCOMPARE(QDir(paper.out.path()).entryList(QDir::AllEntries | QDir::Hidden), before);
}

// A full disk is told as such, not as a refusal, and leaves nothing behind.
void TestPaper::pdfOnAFullDisk() {
    if (!isRoot())
        QSKIP("A full disk needs a small tmpfs, and only root may mount one here.");
    const PaperClass paper;
    const QString disk = paper.pdf(u"disque"_qs);
    QVERIFY(QDir().mkdir(disk));
    const SmallDisk small(disk);
    if (!small.isMounted())
        QSKIP(qPrintable("Could not mount a small tmpfs: " + small.why()));
    SmallDisk::fill(disk + u"/plein"_qs);
    const QString pdf = disk + u"/classe.pdf"_qs;
    const Run run = runProgram({u"--pdf"_qs, pdf, paper.eleves.path()});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(QString::fromUtf8(run.err),
             u"constellation-suivi : impossible d'écrire « %1 » : disque plein\n"_qs.arg(pdf));
    QCOMPARE(QDir(disk).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{u"plein"_qs});
}

void TestPaper::promotedBarsDifferInGrey() {
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintRecentScores(painter, QRectF(0, 0, 200, 100), {10, 30});
    painter.end();
    // The middle of each bar, away from its outline: the first bar is 8 px wide from x = 0.
    const int step = 200 / kRecentScores;
    const int plain = qGray(image.pixel(step * 4 / 10, 95));
    const int promoted = qGray(image.pixel(step + step * 4 / 10, 95));
    QVERIFY2(std::abs(plain - promoted) > 30, qPrintable(u"%1 %2"_qs.arg(plain).arg(promoted)));
}

// A cell of each class of share, and one never answered: six greys that a teacher tells apart
// on a black and white print.
void TestPaper::sharesShadedApartInGrey() {
    PupilDetail page;
    page.hasJournal = true;
    const QList<std::pair<int, int>> shares = {{3, 10}, {5, 10}, {6, 10},
                                               {7, 10}, {9, 10}, {10, 10}};
    for (qsizetype i = 0; i < shares.size(); ++i)
        page.grid[i + 1] = {shares[i].second, shares[i].first, 1000, {}};
    QImage image(500, 500, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintQuantityGrid(painter, QRectF(0, 0, 500, 500), page);
    painter.end();
    // Each cell is 50 px; its middle holds none of its texts.
    QList<int> greys;
    for (int n = 1; n <= 7; ++n)
        greys.append(qGray(image.pixel(n * 50 + 25, 25)));
    for (qsizetype i = 1; i < greys.size(); ++i)
        QVERIFY2(greys[i] - greys[i - 1] >= 30,
                 qPrintable(u"%1 %2"_qs.arg(greys[i - 1]).arg(greys[i])));
    QCOMPARE(greys.last(), 255);
}

// Three series: 10 points, none right (not in the results file), and 15 points whose results
// line is damaged. Only the second has the open triangle; each day stands under its own bar.
void TestPaper::seriesChartMarksAndDays() {
    PupilDetail page;
    page.series = {{2, 10, QDate(2026, 3, 2), true},
                   {2, 0, QDate(2026, 3, 3), false},
                   {2, 15, QDate(2026, 3, 4), false}};
    QImage image(600, 500, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintSeriesChart(painter, QRectF(0, 0, 600, 500), page);
    painter.end();
    // The two bars: the columns of the bars' blue, and the row of their foot.
    const QRgb blue = qRgb(0x4a, 0x7d, 0xb8);
    QList<std::pair<int, int>> bars; // first and last column
    int foot = 0;
    for (int x = 0; x < image.width(); ++x) {
        bool inBar = false;
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixel(x, y) == blue) {
                inBar = true;
                foot = std::max(foot, y);
            }
        }
        if (inBar && (bars.isEmpty() || bars.last().second != x - 1))
            bars.append({x, x});
        else if (inBar)
            bars.last().second = x;
    }
    QCOMPARE(bars.size(), 2);
    const double step = (bars[1].first - bars[0].first) / 2.0;
    const QList<double> middles = {(bars[0].first + bars[0].second) / 2.0,
                                   (bars[0].first + bars[0].second) / 2.0 + step,
                                   (bars[1].first + bars[1].second) / 2.0};
    // Each day's ink, below the axis, centred on its bar's middle.
    for (const double middle : middles) {
        int left = image.width(), right = -1;
        for (int x = int(middle - step / 2); x < int(middle + step / 2); ++x) {
            for (int y = foot + 6; y < image.height(); ++y) {
                if (qGray(image.pixel(x, y)) < 128)
                    left = std::min(left, x), right = std::max(right, x);
            }
        }
        QVERIFY2(right >= 0 && std::abs((left + right) / 2.0 - middle) <= 3,
                 qPrintable(u"%1 %2 %3"_qs.arg(left).arg(right).arg(middle)));
    }
    // The triangle's outline above the axis: under the series without points only.
    const auto darkAbove = [&](double middle) {
        for (int y = foot - 8; y < foot - 1; ++y) {
            for (int x = int(middle) - 3; x <= int(middle) + 3; ++x) {
                if (qGray(image.pixel(x, y)) < 64)
                    return true;
            }
        }
        return false;
    };
    QVERIFY(darkAbove(middles[1]));
    QVERIFY(!darkAbove(middles[2]));
}

void TestPaper::promotionLineAtPromotionScore() {
    // A score axis of 40 points on 400 pixels: 10 pixels a point, the line at 21 points on row
    // 190, that of 20 points would be on row 200.
    QImage image(200, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintRecentScores(painter, QRectF(0, 0, 200, 400), {20, 21, 10});
    painter.end();
    const auto redIn = [&](int top, int bottom) {
        for (int y = top; y <= bottom; ++y) {
            for (int x = 40; x < 200; ++x) { // right of the three bars
                const QRgb pixel = image.pixel(x, y);
                if (qRed(pixel) > 150 && qGreen(pixel) < 100 && qBlue(pixel) < 100)
                    return true;
            }
        }
        return false;
    };
    QVERIFY(redIn(187, 193));
    QVERIFY(!redIn(195, 205));
    // 20 points is a plain bar like 10 points, 21 a promoted one.
    const int step = 200 / kRecentScores;
    const auto bar = [&](int i) { return image.pixel(step * i + step * 4 / 10, 390); };
    QCOMPARE(bar(0), bar(2));
    QVERIFY(bar(1) != bar(2));
}

// October in the class per quantity: 12 read right by all who were shown it, 46 misread by all.
void TestPaper::classPerQuantity() {
    ElevesFolder eleves;
    writeQuantitiesClass(eleves);
    const QTemporaryDir out;
    const QString pdf = out.filePath(u"quantites.pdf"_qs);
    const Run run = runProgram(
        {u"--pdf"_qs, pdf, u"--quantites"_qs, u"--jusqu-au"_qs, u"2026-10-31"_qs, eleves.path()});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QByteArray());
    QVERIFY(fileBytes(pdf).contains("/MediaBox [0 0 595.000000 842"));
    const QList<Page> pages = pdfWords(pdf);
    QCOMPARE(pages.size(), 1);
    const QString className = classNameOf(eleves);
    checkPages(pages, className + u", jusqu'au 31/10/2026"_qs);
    const QString text = pageText(pages.first());
    for (const QString& said :
         {u"La classe par quantité"_qs, u"Confusions les plus fréquentes de la classe"_qs,
          u"47 lu comme 74 (3 fois, 2 élèves) : "_qs + confusionKindText(confusionKind(47, 74)),
          u"46 lu comme 47 (2 fois, 2 élèves)"_qs})
        QVERIFY2(text.contains(said), qPrintable(said + u" — "_qs + text));
    QVERIFY2(!text.contains(u"comparée"_qs), qPrintable(text));
    QCOMPARE(pdfTitle(pdf), u"La classe par quantité — "_qs + className);

    const QImage page = greyPage(pdf);
    QVERIFY(!page.isNull());
    const auto greyOf = [&](int quantity) {
        return qGray(page.pixel(pixelAt(cellOf(pages.first(), quantity).center())));
    };
    QVERIFY2(greyOf(12) > 200, qPrintable(QString::number(greyOf(12))));
    QVERIFY2(greyOf(46) < 110, qPrintable(QString::number(greyOf(46))));
    QCOMPARE(greyOf(0), 255); // never asked
    // The dark cell's figure is written light, the light cell's dark: the middle of the
    // figures' boxes, inside their cells.
    const auto figure = [&](int quantity) {
        const QRectF box = figureOf(pages.first(), quantity);
        return box.adjusted(0, box.height() / 4, 0, -box.height() / 4);
    };
    const auto light = [](int grey) { return grey > 200; };
    const auto dark = [](int grey) { return grey < 60; };
    QVERIFY(pixelsIn(page, figure(46), light) > 0);
    QVERIFY(pixelsIn(page, figure(12), dark) > 0);
}

// More confusions than the page lists, each once: the ten listed, all above the foot.
void TestPaper::tenConfusionsFitThePage() {
    ElevesFolder eleves;
    QByteArray journal = kJournalHead;
    for (int n = 10; n < 22; ++n) {
        journal += journalText("2026-10-05 09:00:" + QByteArray::number(n + 10),
                               "2026-10-05 09:00:00", 5, n, QByteArray::number(n + 10), 1000);
    }
    eleves.results(u"Anna"_qs, recorded(5, {}));
    eleves.journal(u"Anna"_qs, journal);
    const QTemporaryDir out;
    const QString pdf = out.filePath(u"quantites.pdf"_qs);
    QCOMPARE(runProgram({u"--pdf"_qs, pdf, u"--quantites"_qs, eleves.path()}).exitCode, 0);
    const QList<Page> pages = pdfWords(pdf);
    QCOMPARE(pages.size(), 1);
    const Page& page = pages.first();
    const double foot = boxOf(page, u"page"_qs).top();
    QList<Word> listed;
    std::ranges::copy_if(page, std::back_inserter(listed),
                         [](const Word& word) { return word.text == u"comme"_qs; });
    QCOMPARE(listed.size(), 10);
    QVERIFY(
        std::ranges::all_of(listed, [&](const Word& word) { return word.box.bottom() < foot; }));
}

// November compared with October in the window: 46 read better, 12 and 47 the same.
void TestPaper::windowPrintsTheQuantitiesShown() {
    ElevesFolder eleves;
    writeQuantitiesClass(eleves);
    const QTemporaryDir out;
    const QString pdf = out.filePath(u"quantites.pdf"_qs);
    ClassWindow window(eleves.path());
    window.periodSelector()->setDays({QDate(2026, 11, 1), QDate(2026, 11, 30)});
    window.periodSelector()->compareWith(Period{QDate(2026, 10, 1), QDate(2026, 10, 31)});
    window.showQuantities();
    // Still being read: the teacher is told, and the page follows once it is read.
    QVERIFY(window.quantities()->loading());
    window.exportPdf(pdf);
    QVERIFY(!QFile::exists(pdf));
    QVERIFY(window.statusBar()->currentMessage().contains(u"l'impression suivra"_qs));
    QTRY_VERIFY(QFile::exists(pdf));
    QVERIFY(!window.quantities()->loading());
    QCOMPARE(window.statusBar()->currentMessage(), QString());
    const QList<Page> pages = pdfWords(pdf);
    QCOMPARE(pages.size(), 1);
    const QString className = classNameOf(eleves);
    checkPages(pages, className + u", du 01/11/2026 au 30/11/2026"_qs);
    const QString text = pageText(pages.first());
    QVERIFY2(text.contains(u"comparée à la période du 01/10/2026 au 31/10/2026 : ▲ mieux lue"_qs),
             qPrintable(text));
    const auto markIn = [&](int quantity) {
        const QRectF cell = cellOf(pages.first(), quantity);
        for (const Word& word : pages.first()) {
            if (cell.contains(word.box.center()) && !word.text.front().isDigit())
                return word.text;
        }
        return QString();
    };
    QCOMPARE(markIn(46), u"▲"_qs);
    QCOMPARE(markIn(47), u"="_qs);
    QCOMPARE(markIn(12), u"="_qs);
    QCOMPARE(markIn(5), QString()); // asked in neither period
    QCOMPARE(pdfTitle(pdf), u"La classe par quantité — "_qs + className);

    // The class table is printed again once it is shown.
    window.showClass();
    window.exportPdf(pdf);
    QVERIFY(fileBytes(pdf).contains("/MediaBox [0 0 842.000000 595"));

    // A print asked for while another period is read, then the grid left: none.
    const QString left = out.filePath(u"quittee.pdf"_qs);
    window.showQuantities();
    window.periodSelector()->setDays({QDate(2026, 10, 1), QDate(2026, 10, 31)});
    QVERIFY(window.quantities()->loading());
    window.exportPdf(left);
    window.showClass();
    QTRY_VERIFY(!window.quantities()->loading());
    QVERIFY(window.statusBar()->currentMessage().contains(u"abandonnée"_qs));
    QVERIFY(!QFile::exists(left));
}

// One page per group, each with its kind, what to work on and its pupils with the evidence.
void TestPaper::groupsOnePerPage() {
    ElevesFolder eleves;
    writeGroupsClass(eleves);
    const QTemporaryDir out;
    const QString pdf = out.filePath(u"groupes.pdf"_qs);
    const Run run = runProgram({u"--pdf"_qs, pdf, u"--groupes"_qs, eleves.path()});
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    const QList<Page> pages = pdfWords(pdf);
    QCOMPARE(pages.size(), 7);
    checkPages(pages, classNameOf(eleves));
    const QString first = pageText(pages[0]);
    QVERIFY2(first.contains(u"Les groupes : Dizaines et unités inversées"_qs), qPrintable(first));
    QVERIFY(first.contains(u"À travailler :"_qs));
    QVERIFY(first.contains(u"1 élève"_qs));
    QVERIFY(first.contains(u"Anna — 16 lu 61, 47 lu 74 : 5 fois sur 9"_qs));
    QVERIFY(first.contains(u"À apporter : 16 et 47"_qs));
    QVERIFY(!first.contains(u"Denis"_qs));
    const QString tens = pageText(pages[2]);
    QVERIFY(tens.contains(u"2 élèves"_qs));
    QVERIFY(tens.indexOf(u"Denis"_qs) < tens.indexOf(u"Emma"_qs));
    QVERIFY(pageText(pages[3]).contains(u"Chloé — 7 lu 07 : 4 fois sur 8"_qs));
    QVERIFY(pageText(pages[6]).contains(u"Quantités déjà passées encore mal lues : de 20 à 29"_qs));
    QCOMPARE(pdfTitle(pdf), u"Les groupes — "_qs + classNameOf(eleves));

    // A period without misreadings: one page that says so.
    const Run none = runProgram(
        {u"--pdf"_qs, pdf, u"--groupes"_qs, u"--depuis"_qs, u"2027-01-05"_qs, eleves.path()});
    QCOMPARE(none.exitCode, 0);
    const QList<Page> empty = pdfWords(pdf);
    QCOMPARE(empty.size(), 1);
    QVERIFY(pageText(empty[0]).contains(u"Aucun groupe sur ces séries récentes"_qs));
}

void TestPaper::windowPrintsTheGroups() {
    ElevesFolder eleves;
    writeGroupsClass(eleves);
    const QTemporaryDir out;
    const QString pdf = out.filePath(u"groupes.pdf"_qs);
    ClassWindow window(eleves.path());
    // Asked for at once: the groups are read first, then printed.
    window.exportGroupsPdf(pdf);
    QVERIFY(window.groups()->loading());
    QVERIFY(window.statusBar()->currentMessage().contains(u"l'impression suivra"_qs));
    QTRY_VERIFY(QFile::exists(pdf));
    QCOMPARE(pdfWords(pdf).size(), 7);
    // Shown and read: printed at once, from "Exporter en PDF…" too.
    QFile::remove(pdf);
    window.exportPdf(pdf);
    QVERIFY(QFile::exists(pdf));
    QCOMPARE(pdfWords(pdf).size(), 7);
}

void TestPaper::weekOnOnePage() {
    ElevesFolder eleves;
    writeGroupsClass(eleves);
    const QTemporaryDir out;
    const QString pdf = out.filePath(u"semaine.pdf"_qs);
    const Run run = runProgram({u"--pdf"_qs, pdf, u"--semaine"_qs, u"--depuis"_qs, u"2027-01-04"_qs,
                                u"--jusqu-au"_qs, u"2027-01-08"_qs, eleves.path()});
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    const QList<Page> pages = pdfWords(pdf);
    QCOMPARE(pages.size(), 1);
    checkPages(pages, classNameOf(eleves) + u", du 04/01/2027 au 08/01/2027"_qs);
    const QString text = pageText(pages[0]);
    for (const QString& part :
         {u"La semaine du 04/01/2027 au 08/01/2027"_qs, u"Ont joué (6 élèves)"_qs,
          u"Anna (1 série), Bruno (1 série), Chloé (1 série), Denis (1 série), Emma (1 série), "
          "Fanny (1 série)"_qs,
          u"N'ont pas joué (2 élèves) Gaspard, Hugo"_qs,
          u"Bloqués (1 élève) Hugo : bloqué au niveau 2 depuis 12 séries"_qs,
          u"5 : lu faux 13 fois sur 13 — Denis, Fanny"_qs, u"25 : lu faux 3 fois sur 8 — Bruno"_qs,
          u"Dizaines et unités inversées : Anna (5 fois sur 9) ; à apporter : 16 et 47"_qs,
          u"Une dizaine de trop ou de moins : Denis (3 fois sur 3), Emma (3 fois sur 20) ; à "
          u"apporter : 5 et 34"_qs})
        QVERIFY2(text.contains(part), qPrintable(part + u" in "_qs + text));
    // The five most misread only (7 is not: Chloé's "07" are a zero in front).
    QCOMPARE(text.count(u" : lu faux "_qs), 5);
    QVERIFY(!text.contains(u"7 : lu faux"_qs));
    QCOMPARE(pdfTitle(pdf), u"La semaine — "_qs + classNameOf(eleves));
    // Nobody played that weekend: "0 élève", as French counts it.
    QCOMPARE(runProgram({u"--pdf"_qs, pdf, u"--semaine"_qs, u"--depuis"_qs, u"2027-01-09"_qs,
                         u"--jusqu-au"_qs, u"2027-01-10"_qs, eleves.path()})
                 .exitCode,
             0);
    QVERIFY2(pageText(pdfWords(pdf).first()).contains(u"Ont joué (0 élève) personne"_qs),
             qPrintable(pageText(pdfWords(pdf).first())));
}

// A school's worth of names flows on to the next pages, in the paper's type.
void TestPaper::weekOfALargeClassFlowsOn() {
    ElevesFolder eleves;
    for (int i = 0; i < 400; ++i)
        eleves.results(u"Élève au nom assez long n°%1"_qs.arg(i, 3, 10, QChar(u'0')),
                       registered(1));
    const QTemporaryDir out;
    const QString pdf = out.filePath(u"semaine.pdf"_qs);
    QCOMPARE(runProgram({u"--pdf"_qs, pdf, u"--semaine"_qs, eleves.path()}).exitCode, 0);
    const QList<Page> pages = pdfWords(pdf);
    QVERIFY(pages.size() > 1);
    checkPages(pages, classNameOf(eleves));
    QVERIFY(pageText(pages[0]).contains(u"n°000"_qs));
    QVERIFY(pageText(pages.last()).contains(u"n°399"_qs));
    QVERIFY(pageText(pages.last()).contains(u"Les groupes"_qs));
}

void TestPaper::windowPrintsThisWeek() {
    ElevesFolder eleves;
    writeGroupsClass(eleves);
    const QTemporaryDir out;
    const QString pdf = out.filePath(u"semaine.pdf"_qs);
    ClassWindow window(eleves.path());
    window.exportWeekPdf(pdf);
    QVERIFY(window.weekLoading());
    QVERIFY(window.statusBar()->currentMessage().contains(u"l'impression suivra"_qs));
    QTRY_VERIFY(QFile::exists(pdf));
    QVERIFY(!window.weekLoading());
    const QList<Page> pages = pdfWords(pdf);
    QCOMPARE(pages.size(), 1);
    const Period week = weekOf(QDate::currentDate());
    checkPages(pages, classNameOf(eleves));
    QVERIFY(pageText(pages[0]).contains(u"La semaine "_qs + week.text()));
}

void TestPaper::exportsAskedWhileReadingAllFollow_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("title");
    QTest::newRow("la semaine") << u"semaine"_qs << u"La semaine — "_qs;
    QTest::newRow("les groupes") << u"groupes"_qs << u"Les groupes — "_qs;
    QTest::newRow("les quantités") << u"quantites"_qs << u"La classe par quantité — "_qs;
}

// Two PDFs asked for while the page's figures are read: neither is dropped, both follow.
void TestPaper::exportsAskedWhileReadingAllFollow() {
    QFETCH(QString, page);
    QFETCH(QString, title);
    ElevesFolder eleves;
    writeGroupsClass(eleves);
    const QTemporaryDir out;
    const QStringList pdfs{out.filePath(u"un.pdf"_qs), out.filePath(u"deux.pdf"_qs)};
    ClassWindow window(eleves.path());
    const auto reading = [&] {
        return page == u"semaine"   ? window.weekLoading()
               : page == u"groupes" ? window.groups()->loading()
                                    : window.quantities()->loading();
    };
    for (const QString& pdf : pdfs) {
        if (page == u"semaine") {
            window.exportWeekPdf(pdf);
        } else if (page == u"groupes") {
            window.exportGroupsPdf(pdf);
        } else {
            window.showQuantities();
            window.exportPdf(pdf);
        }
        QVERIFY(reading());
        QVERIFY(!QFile::exists(pdf));
    }
    QTRY_VERIFY(!reading());
    // Read from the bytes, not by pdfinfo: ThreadSanitizer runs this test, and cannot follow a
    // program started from it. The title as the PDF writer stores it, in UTF-16 with its mark.
    QByteArray stored = "/Title (\xfe\xff";
    for (const QChar unit : title + classNameOf(eleves))
        stored += QByteArray(1, char(unit.unicode() >> 8)) + char(unit.unicode() & 0xff);
    for (const QString& pdf : pdfs) {
        const QByteArray bytes = fileBytes(pdf);
        QVERIFY2(bytes.startsWith("%PDF-"), qPrintable(pdf));
        QVERIFY2(bytes.contains(stored + ')'), qPrintable(pdf));
    }
}

// The teacher's change of a level, marked on the pupil's steps.
void TestPaper::levelChangeOnTheSteps() {
    ElevesFolder eleves;
    writeGroupsClass(eleves);
    QVERIFY(QDir(eleves.path()).mkpath(u"Suivi"_qs));
    writeBytes(eleves.path() + u"/Suivi/niveaux.csv"_qs,
               "date;\xc3\xa9l\xc3\xa8ve;de;\xc3\xa0\n2027-01-03 17:00:00;Anna;8;7\n"
               "2027-01-03 17:01:00;Bruno;4;3\n");
    const QTemporaryDir out;
    const QString pdf = out.filePath(u"Anna.pdf"_qs);
    QCOMPARE(runProgram({u"--pdf"_qs, pdf, u"--eleve"_qs, u"Anna"_qs, eleves.path()}).exitCode, 0);
    const QString text = pageText(pdfWords(pdf).first());
    QVERIFY2(text.contains(u"niveau fixé à 7 par l'enseignant le 03/01/2027"_qs), qPrintable(text));
    QVERIFY(!text.contains(u"fixé à 3"_qs));
    // Over a period that begins after it, the change is not marked.
    QCOMPARE(runProgram({u"--pdf"_qs, pdf, u"--eleve"_qs, u"Anna"_qs, u"--depuis"_qs,
                         u"2027-01-04"_qs, eleves.path()})
                 .exitCode,
             0);
    QVERIFY(!pageText(pdfWords(pdf).first()).contains(u"fixé à"_qs));
}

// A page filled but for one line: the heading that would take it goes on to the next page with
// what it heads, the gap before it left behind; the table's titles repeated on both.
void TestPaper::headingNeverEndsAPage() {
    const QTemporaryDir out;
    const QString pdf = out.filePath(u"flot.pdf"_qs);
    {
        QPdfWriter writer(pdf);
        PaperFlow flow(writer, QPageLayout::Portrait);
        QVERIFY(flow.active());
        QPainter& painter = flow.measure();
        const double line = QFontMetricsF(painter.font(), painter.device()).lineSpacing();
        flow.repeatOnEveryPage({line, [](QPainter& on, const QRectF& area) {
                                    on.drawText(area, Qt::AlignLeft, u"Titres"_qs);
                                }});
        const int fit = static_cast<int>(flow.pageHeight() / line);
        for (int i = 1; i < fit; ++i)
            flow.addText(u"ligne%1"_qs.arg(i));
        flow.addGap(1);
        flow.addText(u"Chapitre"_qs, true, 1, true);
        flow.addText(u"suite"_qs);
        flow.print({u"CP — Eleves"_qs, QDate::currentDate()});
    }
    const QList<Page> pages = pdfWords(pdf);
    QCOMPARE(pages.size(), 2);
    checkPages(pages, u"CP — Eleves"_qs);
    const QString first = pageText(pages[0]);
    const QString second = pageText(pages[1]);
    QVERIFY(first.contains(u"Titres ligne1 "_qs));
    QVERIFY(!first.contains(u"Chapitre"_qs));
    QVERIFY2(second.contains(u"Titres Chapitre suite"_qs), qPrintable(second));
}

QTEST_MAIN(TestPaper)
#include "tst_paper.moc"
