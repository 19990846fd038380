// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's words in the teachers' program: the class's name, hers and the school year set
// from the command line or the window, at the head of the printed pages; a word for a pupil's
// parents written in the window and printed in its frame. All plain text; a hostile classe.conf
// changes nothing but the heading.

#include "classfolder.h"
#include "classsettings.h"
#include "classwindow.h"
#include "pdfpages.h"
#include "program.h"
#include "teacherwords.h"

#include <QDirIterator>
#include <QStandardPaths>
#include <QtTest>

namespace {
const QString kHostileName = u"CP <b>de</b> Mme %1 Martin"_qs;

QString pdfText(const QString& pdf) {
    const QString tool = QStandardPaths::findExecutable(u"pdftotext"_qs);
    if (tool.isEmpty())
        qFatal("pdftotext not found: install poppler-utils (scripts/setup.sh --tests)");
    QProcess process;
    process.start(tool, {pdf, u"-"_qs});
    process.waitForFinished(30000);
    // A ligature drawn as one glyph is read as one letter: "ff" in a folder's random name.
    return QString::fromUtf8(process.readAllStandardOutput())
        .replace(QChar(0xFB00), u"ff"_qs)
        .replace(QChar(0xFB01), u"fi"_qs)
        .replace(QChar(0xFB02), u"fl"_qs)
        .replace(QChar(0xFB03), u"ffi"_qs)
        .replace(QChar(0xFB04), u"ffl"_qs)
        .simplified();
}

// Every file under the folder, for what a command leaves there.
QStringList filesUnder(const QString& folder) {
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next());
    files.sort();
    return files;
}
} // namespace

class TestClassWords : public QObject {
    Q_OBJECT

private slots:
    void settingsFromTheCommandLine();
    void wrongCommands_data();
    void wrongCommands();
    void headingOfEveryPdf();
    void longestHeadingKeepsClearOfTheDate_data();
    void longestHeadingKeepsClearOfTheDate();
    void wordOfManyLinesWhole();
    void hostileSettingsChangeOnlyTheHeading_data();
    void hostileSettingsChangeOnlyTheHeading();
    void settingsAndWordFromTheWindow();
};

void TestClassWords::settingsFromTheCommandLine() {
    ElevesFolder eleves;
    writeClass(eleves);
    const QString conf = classSettingsPath(eleves.dataFolder());
    Run run = runProgram({u"--classe"_qs, kHostileName, u"--enseignant"_qs, u"Mme %2"_qs,
                          u"--annee"_qs, u"2026-2027"_qs, eleves.path()});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(readClassSettings(conf), (ClassSettings{kHostileName, u"Mme %2"_qs, u"2026-2027"_qs}));
    // The others kept; an empty one taken back.
    run = runProgram({u"--enseignant"_qs, QString(), eleves.path()});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(readClassSettings(conf), (ClassSettings{kHostileName, QString(), u"2026-2027"_qs}));
    // Not a school year: refused, and the file as it was.
    run = runProgram({u"--annee"_qs, u"2026-2028"_qs, eleves.path()});
    QCOMPARE(run.exitCode, 1);
    QVERIFY(run.err.contains("n'est pas une ann\xc3\xa9"
                             "e scolaire"));
    QCOMPARE(readClassSettings(conf), (ClassSettings{kHostileName, QString(), u"2026-2027"_qs}));
}

void TestClassWords::wrongCommands_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("with --csv") << QStringList{u"--classe"_qs, u"CP"_qs, u"--csv"_qs};
    QTest::newRow("with --pdf") << QStringList{u"--annee"_qs, u"2026-2027"_qs, u"--pdf"_qs,
                                               u"x.pdf"_qs};
    QTest::newRow("with --niveau") << QStringList{u"--classe"_qs, u"CP"_qs,      u"--niveau"_qs,
                                                  u"3"_qs,        u"--eleve"_qs, u"Anna"_qs};
    QTest::newRow("twice") << QStringList{u"--classe"_qs, u"A"_qs, u"--classe"_qs, u"B"_qs};
}

void TestClassWords::wrongCommands() {
    QFETCH(QStringList, arguments);
    ElevesFolder eleves;
    writeClass(eleves);
    const Run run = runProgram(arguments << eleves.path());
    QCOMPARE(run.exitCode, 2);
    QVERIFY(!QFileInfo::exists(classSettingsPath(eleves.dataFolder())));
}

void TestClassWords::headingOfEveryPdf() {
    ElevesFolder eleves;
    writeClass(eleves);
    writeClassSettings(classSettingsPath(eleves.dataFolder()),
                       {kHostileName, u"Mme Martin"_qs, u"2026-2027"_qs});
    const QString heading = kHostileName + u" — Mme Martin — 2026-2027"_qs;
    QTemporaryDir out;
    const QList<QStringList> pages = {{},
                                      {u"--eleve"_qs, u"Anna"_qs},
                                      {u"--parents"_qs},
                                      {u"--quantites"_qs},
                                      {u"--groupes"_qs},
                                      {u"--semaine"_qs}};
    for (const QStringList& page : pages) {
        const QString pdf = out.filePath(u"page.pdf"_qs);
        const Run run =
            runProgram(QStringList{u"--pdf"_qs, pdf} + page + QStringList{eleves.path()});
        QCOMPARE(run.exitCode, 0);
        const QString text = pdfText(pdf);
        QVERIFY2(text.startsWith(heading), qPrintable(page.join(u' ') + u": "_qs + text.left(200)));
    }
}

void TestClassWords::longestHeadingKeepsClearOfTheDate_data() {
    QTest::addColumn<QStringList>("page");
    QTest::newRow("class") << QStringList{};
    QTest::newRow("pupil") << QStringList{u"--eleve"_qs, u"Anna"_qs};
    QTest::newRow("parents") << QStringList{u"--parents"_qs};
    QTest::newRow("week") << QStringList{u"--semaine"_qs};
}

// Class name, teacher and year at their longest: the heading stops short of « imprimé le »,
// in 9 pt still.
void TestClassWords::longestHeadingKeepsClearOfTheDate() {
    QFETCH(QStringList, page);
    ElevesFolder eleves;
    writeClass(eleves);
    const QString longest = u"Classe des grands lecteurs "_qs.repeated(3).left(80);
    QCOMPARE(longest.size(), 80);
    writeClassSettings(classSettingsPath(eleves.dataFolder()), {longest, longest, longest});
    QTemporaryDir out;
    const QString pdf = out.filePath(u"page.pdf"_qs);
    QCOMPARE(runProgram(QStringList{u"--pdf"_qs, pdf} + page + QStringList{eleves.path()}).exitCode,
             0);
    const QList<Page> pages = pdfWords(pdf);
    QVERIFY(!pages.isEmpty());
    for (const Page& one : pages) {
        QVERIFY2(overlap(one).isEmpty(), qPrintable(overlap(one)));
        const QRectF printed = boxOf(one, u"imprimé"_qs);
        QVERIFY(!printed.isEmpty());
        for (const Word& word : one) {
            if (std::abs(word.box.center().y() - printed.center().y()) > 2)
                continue;
            // DejaVu Sans in 9 pt draws a box 10.48 pt tall.
            QVERIFY2(word.box.height() > 10.4, qPrintable(word.text));
            if (word.text != u"imprimé"_qs && word.text != u"le"_qs && !word.text.contains(u'/'))
                QVERIFY2(word.box.right() < printed.left() - 3, qPrintable(word.text));
        }
    }
}

// A word of 16 short lines: its frame grows to hold them all in 9 pt at least, above the foot.
void TestClassWords::wordOfManyLinesWhole() {
    ElevesFolder eleves;
    writeClass(eleves);
    QStringList lines;
    for (int n = 1; n <= 16; ++n)
        lines.append(u"ligne%1"_qs.arg(n));
    appendTeacherWord(
        teacherWordsPath(eleves.dataFolder()),
        {JournalStamp::fromDateTime(QDate(2027, 1, 4), 9, 0, 0), u"Anna"_qs, lines.join(u'\n')});
    QTemporaryDir out;
    const QString pdf = out.filePath(u"parents.pdf"_qs);
    QCOMPARE(runProgram({u"--pdf"_qs, pdf, u"--parents"_qs, eleves.path()}).exitCode, 0);
    const QList<Page> pages = pdfWords(pdf);
    QVERIFY(!pages.isEmpty());
    const Page& anna = pages.first();
    QVERIFY(pageText(anna).contains(u" Anna "_qs));
    QVERIFY2(overlap(anna).isEmpty(), qPrintable(overlap(anna)));
    const double foot = boxOf(anna, u"page"_qs).top();
    for (const QString& line : lines) {
        const QRectF box = boxOf(anna, line);
        QVERIFY2(!box.isEmpty(), qPrintable(line));
        // DejaVu Sans in 9 pt draws a box 10.48 pt tall.
        QVERIFY2(box.height() > 10.4 && box.bottom() < foot - 1, qPrintable(line));
    }
    // The last line drawn whole, as much ink as the one before it: not clipped by the frame.
    const QImage page = pageImage(pdf, 1, true);
    const auto dark = [](int grey) { return grey < 128; };
    QVERIFY(pixelsIn(page, boxOf(anna, u"ligne16"_qs), dark) >
            0.8 * pixelsIn(page, boxOf(anna, u"ligne15"_qs), dark));
    // Nothing runs into the foot's line.
    for (const Word& word : anna)
        QVERIFY2(word.box.top() >= foot - 1 || word.box.bottom() < foot - 1, qPrintable(word.text));
}

void TestClassWords::hostileSettingsChangeOnlyTheHeading_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("binary") << QByteArray("\x00\xff\xfe\x01=\x02\n\x7f", 8);
    QTest::newRow("paths and options")
        << QByteArray("dossier=/etc\nexport=../../x.pdf\n--pdf=/tmp/y.pdf\n[General]\n");
    QTest::newRow("a megabyte of one line") << QByteArray(1 << 20, 'x');
    QTest::newRow("a class name past its first 4 KiB") << QByteArray(5000, '#') + "\nclasse=X\n";
}

void TestClassWords::hostileSettingsChangeOnlyTheHeading() {
    QFETCH(QByteArray, bytes);
    ElevesFolder eleves;
    writeClass(eleves);
    QDir().mkpath(eleves.path() + u"/Suivi"_qs);
    QFile conf(classSettingsPath(eleves.dataFolder()));
    QVERIFY(conf.open(QIODevice::WriteOnly));
    QCOMPARE(conf.write(bytes), bytes.size());
    conf.close();
    const QStringList before = filesUnder(eleves.path());
    QTemporaryDir out;
    const QString pdf = out.filePath(u"classe.pdf"_qs);
    const Run run = runProgram({u"--pdf"_qs, pdf, eleves.path()});
    QCOMPARE(run.exitCode, 0);
    // The folder's own name heads the page, the PDF is where it was asked for, and nothing
    // else was written.
    const QString folder = QFileInfo(QFileInfo(eleves.path()).path()).fileName();
    QVERIFY2(pdfText(pdf).startsWith(folder + u" — Eleves"_qs), qPrintable(pdfText(pdf).left(100)));
    QCOMPARE(filesUnder(eleves.path()), before);
    QCOMPARE(filesUnder(out.path()), QStringList{pdf});
}

void TestClassWords::settingsAndWordFromTheWindow() {
    ElevesFolder eleves;
    writeClass(eleves);
    ClassWindow window(eleves.path());
    QTRY_VERIFY(!window.loading());
    window.setClassSettings({kHostileName, {}, u"2026-2027"_qs});
    QCOMPARE(readClassSettings(classSettingsPath(eleves.dataFolder())),
             (ClassSettings{kHostileName, {}, u"2026-2027"_qs}));
    window.showPupil(u"Anna"_qs);
    const QString word = u"Bravo <b>Anna</b> %1 !\nContinue ainsi."_qs;
    window.setShownWord(word);
    QCOMPARE(window.shownPupil()->teacherWord, word);
    QCOMPARE(readLastWords(teacherWordsPath(eleves.dataFolder())),
             (QHash<QString, QString>{{u"Anna"_qs, word}}));
    QTemporaryDir out;
    const QString pdf = out.filePath(u"parents.pdf"_qs);
    window.exportParentsPdf(pdf);
    const QString text = pdfText(pdf);
    QVERIFY2(text.startsWith(kHostileName + u" — 2026-2027"_qs), qPrintable(text.left(100)));
    QVERIFY2(text.contains(u"Mot de l'enseignant : Bravo <b>Anna</b> %1 ! Continue ainsi."_qs),
             qPrintable(text));
    // Taken back: the frame is left to fill by hand.
    window.setShownWord({});
    window.exportParentsPdf(pdf);
    QVERIFY(!pdfText(pdf).contains(u"Bravo"_qs));
}

QTEST_MAIN(TestClassWords)
#include "tst_classwords.moc"
