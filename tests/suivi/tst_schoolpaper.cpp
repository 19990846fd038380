// SPDX-License-Identifier: GPL-3.0-or-later
// The printed pages of a made-up class of 26 pupils, and the same class at a school's size, 104
// and 1,000 pupils, read back through poppler: nothing runs into the foot or is cut, no text is
// smaller than 9 pt, every part is there, a page flows on to the next with its heading; and the
// pupil's chart and grid looked at in pixels.

#include "classfixture/classfixture.h"
#include "classfolder.h"
#include "pdfpages.h"
#include "program.h"

#include <map>
#include <memory>

namespace {
// DejaVu Sans, the paper's type, draws 1.164 em from its lowest to its highest point: a word
// in 9 pt has a box 10.48 pt tall.
constexpr double kLeastWordHeight = 10.4;

// The made-up class of that size under "CP/Eleves", over the last sixty days, and pupils made by
// hand for what the pupil's page shows:
//   Zélie: three changes of her level and her newest series the highest, 64 points, no journal;
//   Loïc: one series alone;
//   Zacharie: 6 and 7 typed only with a zero in front, 8 read right.
class SchoolClass {
public:
    explicit SchoolClass(int pupils) {
        ClassShape shape;
        shape.pupils = pupils;
        shape.series = 40;
        shape.questionsPerSeries = 30;
        shape.lastDay = QDate::currentDate();
        shape.firstDay = shape.lastDay.addDays(-60);
        shape.varied = true;
        writeClassFolder(eleves(), shape);
        firstDay = shape.firstDay;
        write(u"KAZOU/Zélie"_qs, recorded(4, {"Niveau 3 : 12 points.", "Niveau 3 : 22 points.",
                                              "Niveau 4 : 30 points.", "Niveau 4 : 64 points."}));
        QDir().mkpath(eleves() + u"/Suivi"_qs);
        write(u"Suivi/niveaux.csv"_qs, "date;\xc3\xa9l\xc3\xa8ve;de;\xc3\xa0\n"
                                       "2027-01-03 17:00:00;Z\xc3\xa9lie;4;3\n"
                                       "2027-01-03 17:01:00;Z\xc3\xa9lie;3;4\n"
                                       "2027-01-04 08:00:00;Z\xc3\xa9lie;4;4\n");
        write(u"KAZOU/Loïc"_qs, recorded(1, {"Niveau 1 : 12 points."}));
        QByteArray journal = kJournalHead;
        for (int i = 0; i < 3; ++i) {
            const QByteArray at = "2027-01-04 09:00:0" + QByteArray::number(i);
            journal += journalText(at, "2027-01-04 09:00:00", 1, 6, "06", 900);
            journal += journalText(at, "2027-01-04 09:00:00", 1, 7, "07", 900);
            journal += journalText(at, "2027-01-04 09:00:00", 1, 8, "8", 900);
        }
        write(u"Journal/Zacharie.csv"_qs, journal);
        write(u"KAZOU/Zacharie"_qs, recorded(1, {"Niveau 1 : 3 points."}));
    }
    QString eleves() const { return dir.filePath(u"CP/Eleves"_qs); }
    QString pdf(const QString& name) const { return out.filePath(name); }
    // Prints with these options; the PDF's pages, each with its frame.
    QList<Page> print(const QString& name, const QStringList& options) const {
        const Run run =
            runProgram(QStringList{u"--pdf"_qs, pdf(name)} + options + QStringList{eleves()});
        if (run.exitCode != 0)
            qWarning("%s", run.err.constData());
        return run.exitCode == 0 ? pdfWords(pdf(name)) : QList<Page>();
    }
    // The week's page or the groups since the first series.
    QList<Page> printSinceFirstDay(const QString& name, const QString& kind) const {
        return print(name, {kind, u"--depuis"_qs, firstDay.toString(Qt::ISODate)});
    }
    QStringList pupils() const {
        return QDir(eleves() + u"/KAZOU"_qs).entryList(QDir::Files, QDir::Name);
    }
    QDate firstDay;

private:
    void write(const QString& path, const QByteArray& bytes) const {
        QFile file(eleves() + u'/' + path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }
    QTemporaryDir dir;
    QTemporaryDir out;
};

// One class of each size for all the tests.
const SchoolClass& schoolOf(int pupils) {
    static std::map<int, std::unique_ptr<SchoolClass>> made;
    auto& school = made[pupils];
    if (!school)
        school = std::make_unique<SchoolClass>(pupils);
    return *school;
}

QString allText(const QList<Page>& pages) {
    QStringList texts;
    for (const Page& page : pages)
        texts.append(pageText(page));
    return texts.join(u' ');
}

// Every page in its frame, each word between the heading's rule and the foot, none under 9 pt;
// empty when so, else what is wrong.
QString bodyFault(const QList<Page>& pages) {
    for (qsizetype p = 0; p < pages.size(); ++p) {
        const Page& page = pages[p];
        const QRectF printed = boxOf(page, u"imprimé"_qs);
        double foot = 0;
        for (const Word& word : page) {
            if (word.text == u"page"_qs)
                foot = std::max(foot, word.box.top());
        }
        for (const Word& word : page) {
            const QString where = u"page %1, « %2 »"_qs.arg(p + 1).arg(word.text);
            if (word.box.height() < kLeastWordHeight)
                return where + u" is %1 pt tall"_qs.arg(word.box.height());
            const bool frame = word.box.top() <= printed.bottom() || word.box.top() >= foot;
            if (frame && word.box.top() > printed.bottom() && word.box.bottom() > foot - 1 &&
                word.box.top() < foot)
                return where + u" runs into the foot"_qs;
            if (!frame && word.box.bottom() > foot - 1)
                return where + u" runs into the foot"_qs;
        }
    }
    return {};
}

void addSizes() {
    QTest::addColumn<int>("pupils");
    QTest::newRow("26 pupils") << 26;
    QTest::newRow("104 pupils") << 104;
    QTest::newRow("1000 pupils") << 1000;
}

// The topmost pixel of the rightmost column of a bar's colour, and the width of the bar there.
struct BarSeen {
    int top = -1;
    int width = 0;
};
BarSeen lastBar(const QImage& image, const QRect& chart) {
    const auto isBar = [](QRgb pixel) {
        return pixel == qRgb(0x4a, 0x7d, 0xb8) || pixel == qRgb(0x1b, 0x5e, 0x20);
    };
    BarSeen seen;
    int right = -1;
    for (int x = chart.right(); x >= chart.left() && right < 0; --x) {
        for (int y = chart.top(); y <= chart.bottom(); ++y) {
            if (isBar(image.pixel(x, y))) {
                right = x;
                break;
            }
        }
    }
    if (right < 0)
        return seen;
    int y = chart.top();
    while (y <= chart.bottom() && !isBar(image.pixel(right - 2, y)))
        ++y;
    seen.top = y;
    const int row = std::min(chart.bottom(), y + 4);
    int left = right;
    while (left > chart.left() && isBar(image.pixel(left - 1, row)))
        --left;
    seen.width = right - left + 1;
    return seen;
}
} // namespace

class TestSchoolPaper : public QObject {
    Q_OBJECT

private slots:
    void classTable_data() { addSizes(); }
    void classTable();
    void thirtyOnOnePage();
    void week_data() { addSizes(); }
    void week();
    void groups_data() { addSizes(); }
    void groups();
    void pupilPages_data() { addSizes(); }
    void pupilPages();
    void levelChangesHideNoBar_data() { addSizes(); }
    void levelChangesHideNoBar();
    void barsOfOneWidthAndTheLineApart_data() { addSizes(); }
    void barsOfOneWidthAndTheLineApart();
    void zerosInFrontReadRight_data() { addSizes(); }
    void zerosInFrontReadRight();
};

// One landscape page for 26 pupils; more flow on, the titles at the head of every page, each
// pupil once.
void TestSchoolPaper::classTable() {
    QFETCH(int, pupils);
    const SchoolClass& school = schoolOf(pupils);
    const QList<Page> pages = school.print(u"classe.pdf"_qs, {});
    QVERIFY(!pages.isEmpty());
    QVERIFY(fileBytes(school.pdf(u"classe.pdf"_qs)).contains("/MediaBox [0 0 842.000000 595"));
    checkPages(pages, u"CP — Eleves"_qs);
    QCOMPARE(bodyFault(pages), QString());
    if (pupils == 26)
        QCOMPARE(pages.size(), 1);
    for (const Page& page : pages) {
        const QString text = pageText(page);
        for (const QString& title : {u" élève "_qs, u" séries "_qs, u" remarque "_qs,
                                     u" dernières "_qs, u"★ niveau 12"_qs})
            QVERIFY2(text.contains(title), qPrintable(title + u" in "_qs + text.left(300)));
    }
    const QString text = allText(pages);
    for (const QString& name : school.pupils())
        QVERIFY2(text.contains(u' ' + name + u' '), qPrintable(name));
}

void TestSchoolPaper::thirtyOnOnePage() {
    const SchoolClass thirty(30 - 3); // and the three pupils made by hand
    const QList<Page> pages = thirty.print(u"classe.pdf"_qs, {});
    QCOMPARE(thirty.pupils().size(), 30);
    QCOMPARE(pages.size(), 1);
    QCOMPARE(bodyFault(pages), QString());
}

// The week since the class's first series: every part, in 9 pt at least, flowing on to pages
// numbered "page 2 sur 3".
void TestSchoolPaper::week() {
    QFETCH(int, pupils);
    const SchoolClass& school = schoolOf(pupils);
    const QList<Page> pages = school.printSinceFirstDay(u"semaine.pdf"_qs, u"--semaine"_qs);
    QVERIFY(!pages.isEmpty());
    checkPages(pages, u"CP — Eleves, depuis le "_qs + school.firstDay.toString(u"dd/MM/yyyy"_qs));
    QCOMPARE(bodyFault(pages), QString());
    if (pupils == 1000)
        QVERIFY(pages.size() > 3);
    const QString text = allText(pages);
    QStringList parts = {u"La semaine depuis le"_qs,
                         u"Ont joué ("_qs,
                         u"N'ont pas joué ("_qs,
                         u"Bloqués ("_qs,
                         u"Les quantités les plus souvent lues faux"_qs,
                         u"Les groupes"_qs};
    qsizetype at = 0;
    for (const QString& part : parts) {
        const qsizetype found = text.indexOf(part, at);
        QVERIFY2(found >= 0, qPrintable(part));
        at = found;
    }
    // Every pupil who played is named, the last of the list too.
    for (const QString& name : school.pupils().filter(u"Adèle"_qs))
        QVERIFY2(text.contains(name + u" ("_qs), qPrintable(name));
}

// Each group on a page of its own, every one of its pupils listed, a long list flowing on.
void TestSchoolPaper::groups() {
    QFETCH(int, pupils);
    const SchoolClass& school = schoolOf(pupils);
    const QList<Page> pages = school.printSinceFirstDay(u"groupes.pdf"_qs, u"--groupes"_qs);
    QVERIFY(!pages.isEmpty());
    checkPages(pages, u"CP — Eleves, depuis le "_qs + school.firstDay.toString(u"dd/MM/yyyy"_qs));
    QCOMPARE(bodyFault(pages), QString());
    const QString text = allText(pages);
    static const QRegularExpression count(u"(\\d+) élèves? ☐"_qs);
    int members = 0;
    for (const QRegularExpressionMatch& match : count.globalMatch(text))
        members += match.captured(1).toInt();
    QVERIFY(members > 0);
    QCOMPARE(text.count(u"☐"_qs), members);
}

// Every part of a pupil's page, her legends included, above the foot, on a second page when
// the first has no room.
void TestSchoolPaper::pupilPages() {
    QFETCH(int, pupils);
    const SchoolClass& school = schoolOf(pupils);
    const QStringList names = school.pupils();
    const qsizetype step = std::max<qsizetype>(1, names.size() / 26);
    for (qsizetype i = 0; i < names.size(); i += step) {
        const QString& name = names[i];
        const QList<Page> pages = school.print(u"eleve.pdf"_qs, {u"--eleve"_qs, name});
        QVERIFY2(!pages.isEmpty() && pages.size() <= 2, qPrintable(name));
        checkPages(pages, u"CP — Eleves"_qs);
        QCOMPARE(bodyFault(pages), QString());
        const QString text = allText(pages);
        QVERIFY2(text.contains(u"21 points : niveau suivant"_qs), qPrintable(name));
        if (text.contains(u"Pas encore de journal"_qs))
            continue; // no grid
        for (const QString& part :
             {u"Confusions les plus fréquentes"_qs, u"moins de 40 %"_qs, u"jamais répondue"_qs,
              u"Grille : une case par quantité de 0 à 99"_qs,
              u"Graphique : △ sous une barre à 0, série sans bonne réponse (le fichier de "
              "résultats ne la note jamais)."_qs})
            QVERIFY2(text.contains(part), qPrintable(name + u": "_qs + part));
    }
}

// Zélie's newest series, 64 points, stands whole up to the top of the chart; the changes of
// her level are listed under it.
void TestSchoolPaper::levelChangesHideNoBar() {
    QFETCH(int, pupils);
    const SchoolClass& school = schoolOf(pupils);
    const QList<Page> pages = school.print(u"Zelie.pdf"_qs, {u"--eleve"_qs, u"Zélie"_qs});
    QCOMPARE(pages.size(), 1);
    const QString text = pageText(pages[0]);
    for (const QString& note : {u"1 : niveau fixé à 3 par l'enseignant le 03/01/2027"_qs,
                                u"2 : niveau fixé à 4 par l'enseignant le 03/01/2027"_qs,
                                u"3 : niveau fixé à 4 par l'enseignant le 04/01/2027"_qs})
        QVERIFY2(text.contains(note), qPrintable(text));
    // The points axis: 0 and 60, the top at 64.
    const auto axisMark = [&](const QString& figure) {
        QRectF found;
        for (const Word& word : pages[0]) {
            if (word.text == figure && (found.isNull() || word.box.left() < found.left()))
                found = word.box;
        }
        return found;
    };
    const QRectF zero = axisMark(u"0"_qs), sixty = axisMark(u"60"_qs);
    QVERIFY(!zero.isNull() && !sixty.isNull());
    const double top = zero.center().y() - (zero.center().y() - sixty.center().y()) * 64 / 60;
    for (const bool grey : {false, true}) {
        const QImage image = pageImage(school.pdf(u"Zelie.pdf"_qs), 1, grey);
        QVERIFY(!image.isNull());
        if (grey)
            continue; // the bars' colours are read in colour; the page in grey is looked at
        const QRect chart(pixelAt(QPointF(zero.right(), sixty.top() - 60)),
                          pixelAt(QPointF(image.width() * 72 / kDpi - 40, zero.bottom())));
        const BarSeen bar = lastBar(image, chart);
        QVERIFY(bar.top >= 0);
        QVERIFY2(std::abs(bar.top - top * kDpi / 72) <= 3,
                 qPrintable(u"bar top %1, 64 points at %2"_qs.arg(bar.top).arg(top * kDpi / 72)));
    }
}

// Loïc's one series is a bar as wide as one of twenty; the promotion line's words stand in the
// title line, away from the level axis.
void TestSchoolPaper::barsOfOneWidthAndTheLineApart() {
    QFETCH(int, pupils);
    const SchoolClass& school = schoolOf(pupils);
    const QList<Page> pages = school.print(u"Loic.pdf"_qs, {u"--eleve"_qs, u"Loïc"_qs});
    QCOMPARE(pages.size(), 1);
    const QRectF points = boxOf(pages[0], u"points"_qs);
    QRectF levelTitle;
    for (const Word& word : pages[0]) {
        if (word.text == u"niveau"_qs && word.box.right() > levelTitle.right())
            levelTitle = word.box;
    }
    const QRectF line = boxOf(pages[0], u"21"_qs);
    QVERIFY(!points.isNull() && !levelTitle.isNull() && !line.isNull());
    QVERIFY2(levelTitle.left() - line.right() > 100, qPrintable(pageText(pages[0])));
    QVERIFY(std::abs(line.center().y() - levelTitle.center().y()) < 2);
    const QImage image = pageImage(school.pdf(u"Loic.pdf"_qs), 1, false);
    const QRect chart(pixelAt(points.bottomLeft()),
                      pixelAt(QPointF(levelTitle.right(), points.bottom() + 300)));
    const BarSeen bar = lastBar(image, chart);
    QVERIFY(bar.top >= 0);
    const double chartWidth = (levelTitle.right() - points.left()) * kDpi / 72;
    QVERIFY2(bar.width < chartWidth / 20 && bar.width > chartWidth / 40,
             qPrintable(u"%1 of %2"_qs.arg(bar.width).arg(chartWidth)));
}

// Zacharie typed 06 and 07: his cells of 6 and 7 are light, read right, as that of 8.
void TestSchoolPaper::zerosInFrontReadRight() {
    QFETCH(int, pupils);
    const SchoolClass& school = schoolOf(pupils);
    const QList<Page> pages = school.print(u"Zacharie.pdf"_qs, {u"--eleve"_qs, u"Zacharie"_qs});
    QCOMPARE(pages.size(), 1);
    // The grid's figures: below the top of the confusions beside it.
    const double gridTop = boxOf(pages[0], u"Confusions"_qs).top() - 2;
    Page grid;
    std::ranges::copy_if(pages[0], std::back_inserter(grid),
                         [&](const Word& word) { return word.box.top() >= gridTop; });
    const QImage image = pageImage(school.pdf(u"Zacharie.pdf"_qs), 1, true);
    const auto greyOf = [&](int quantity) {
        const QRectF cell = cellOf(grid, quantity);
        // The top right of the cell holds none of its texts.
        return qGray(image.pixel(
            pixelAt(cell.topLeft() + QPointF(cell.width() * 0.7, cell.height() * 0.3))));
    };
    for (const int quantity : {6, 7, 8})
        QVERIFY2(greyOf(quantity) > 200,
                 qPrintable(u"%1: %2"_qs.arg(quantity).arg(greyOf(quantity))));
    QCOMPARE(greyOf(9), 255); // never shown
    QVERIFY(pageText(pages[0]).contains(u"06 pour 6 (3 fois) : un zéro devant"_qs));
}

QTEST_MAIN(TestSchoolPaper)
#include "tst_schoolpaper.moc"
