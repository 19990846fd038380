// SPDX-License-Identifier: GPL-3.0-or-later
// The exercise's rules, without a window: the level table, the draw and its pictures, the
// summary line, the promotion and the window's title.

#include "draw.h"
#include "facts.h"
#include "levels.h"
#include "promotion.h"
#include "summaryline.h"
#include "windowtitle.h"

#include <QtTest>
#include <algorithm>
#include <array>
#include <deque>
#include <limits>
#include <map>
#include <random>

namespace {

// Text such as "{0, 0, 0, 5}", in the order of the array. The deque overload below writes the same
// form, so a test can compare the two kinds of container through their text, and a failed
// comparison shows the numbers.
QString describe(const std::array<int, 4>& derniers) {
    return QStringLiteral("{%1, %2, %3, %4}")
        .arg(derniers[0])
        .arg(derniers[1])
        .arg(derniers[2])
        .arg(derniers[3]);
}

QString describe(const std::deque<int>& numbers) {
    QStringList parts;
    for (int n : numbers)
        parts.append(QString::number(n));
    return u'{' + parts.join(QStringLiteral(", ")) + u'}';
}

bool contains(const std::deque<int>& numbers, int n) {
    return std::ranges::find(numbers, n) != numbers.end();
}

QString utf8(const char* bytes) {
    return QString::fromUtf8(bytes);
}

} // namespace

// Qt Test runs a slot once for each row added by the slot of the same name ending in _data, and a
// slot without one runs once. Every generator in these tests starts from a fixed seed, and the C++
// standard fixes the outputs of std::mt19937, so a failure comes back identically on the next run.
class TestRules : public QObject {
    Q_OBJECT

private slots:
    void levelRows_data();
    void levelRows();

    void pictureSides_data();
    void pictureSides();

    void randomBelowStaysBelow_data();
    void randomBelowStaysBelow();
    void randomBelowFirstValue_data();
    void randomBelowFirstValue();
    void randomBelowTakesOneOutput();

    void drawAtEveryLevel_data();
    void drawAtEveryLevel();
    void drawAcrossLevelChanges();
    void drawAvoidsNumbersOfPreviousLevel();
    void firstDrawLimitedByRange_data();
    void firstDrawLimitedByRange();
    void levelOneFiveInARowDiffer();
    void favouredValue_data();
    void favouredValue();

    void summaryAndPromotion_data();
    void summaryAndPromotion();
    void summaryLines_data();
    void summaryLines();
    void title_data();
    void title();
};

// ---- Level table

void TestRules::levelRows_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<int>("mini");
    QTest::addColumn<int>("maxi");
    QTest::addColumn<int>("periodMs");

    for (int level = 1; level <= 12; ++level) {
        // The expected values come from levelFact and the tested ones from levelRow, so a level
        // changed in one table alone fails here.
        const LevelFact& row = levelFact(level);
        QTest::addRow("level %d", level) << level << true << row.mini << row.maxi << row.periodMs;
    }
    // 0 and 13 lie just outside the table's two ends; the extremes of int would expose an index
    // computed before the range is checked. The three zeros only fill the columns.
    for (int level : {0, -1, 13, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()})
        QTest::addRow("level %d", level) << level << false << 0 << 0 << 0;
}

void TestRules::levelRows() {
    QFETCH(int, level);
    QFETCH(bool, exists);
    const std::optional<LevelRow> row = levelRow(level);
    QCOMPARE(row.has_value(), exists);
    // For a level that does not exist the test ends here: the optional is empty, and reading row
    // below would be undefined behaviour.
    if (!exists)
        return;
    QFETCH(int, mini);
    QFETCH(int, maxi);
    QFETCH(int, periodMs);
    QCOMPARE(row->mini, mini);
    QCOMPARE(row->maxi, maxi);
    QCOMPARE(row->periodMs, periodMs);
}

// ---- Pictures

void TestRules::pictureSides_data() {
    QTest::addColumn<int>("nombre");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");

    // Odd: units left, tens right. Even: tens left, units right. A digit 0 has no picture.
    QTest::newRow("1") << 1 << "1u"
                       << "";
    // A single even digit goes to the right, in the place of the units, and leaves the left side
    // empty, since its tens digit is 0.
    QTest::newRow("2") << 2 << ""
                       << "2u";
    QTest::newRow("7") << 7 << "7u"
                       << "";
    QTest::newRow("8") << 8 << ""
                       << "8u";
    QTest::newRow("9") << 9 << "9u"
                       << "";
    // A number ending in 0 is even, so its tens go left and the side left empty is the right one:
    // 10 gives "1d" and nothing.
    QTest::newRow("10") << 10 << "1d"
                        << "";
    // With two equal digits, as in 11, 55 and 99, only the letter after the digit shows whether
    // the sides were swapped.
    QTest::newRow("11") << 11 << "1u"
                        << "1d";
    QTest::newRow("20") << 20 << "2d"
                        << "";
    QTest::newRow("46") << 46 << "4d"
                        << "6u";
    QTest::newRow("47") << 47 << "7u"
                        << "4d";
    QTest::newRow("55") << 55 << "5u"
                        << "5d";
    QTest::newRow("59") << 59 << "9u"
                        << "5d";
    QTest::newRow("90") << 90 << "9d"
                        << "";
    QTest::newRow("98") << 98 << "9d"
                        << "8u";
    QTest::newRow("99") << 99 << "9u"
                        << "9d";
}

void TestRules::pictureSides() {
    QFETCH(int, nombre);
    QFETCH(QString, left);
    QFETCH(QString, right);
    const PictureSides sides = picturesFor(nombre);
    QCOMPARE(sides.left, left);
    QCOMPARE(sides.right, right);
}

// ---- Random integers

void TestRules::randomBelowStaysBelow_data() {
    QTest::addColumn<quint32>("n");
    for (quint32 n : {1u, 2u, 3u, 10u, 11u, 100u, 101u})
        QTest::addRow("n = %u", n) << n;
    // These are far too large for 20000 draws to cover, so only the upper bound is checked for
    // them.
    for (quint32 n : {1000003u, 0x80000000u, 0xFFFFFFFFu})
        QTest::addRow("n = %u", n) << n;
}

void TestRules::randomBelowStaysBelow() {
    QFETCH(quint32, n);
    std::mt19937 generator(20240915u);
    QSet<quint32> seen;
    for (int i = 0; i < 20000; ++i) {
        const quint32 r = randomBelow(generator, n);
        if (r >= n)
            QFAIL(qPrintable(QStringLiteral("draw %1 gave %2").arg(i).arg(r)));
        seen.insert(r);
    }
    // A small n must reach every value, the highest included.
    if (n <= 101)
        QCOMPARE(seen.size(), qsizetype(n));
}

void TestRules::randomBelowFirstValue_data() {
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<quint32>("n");
    QTest::addColumn<quint32>("expected");

    // expected = floor(first MT19937 output * n / 2^32), worked out by hand.
    QTest::newRow("seed 5489, n 1") << 5489u << 1u << 0u;
    // The first output of seed 5489 is 3499211612, about 0.8147 of 2^32. Times 10 that is 8.147,
    // hence 8, where a remainder by 10 would give 2: the rows fix the method of scaling as well as
    // the range.
    QTest::newRow("seed 5489, n 2") << 5489u << 2u << 1u;
    QTest::newRow("seed 5489, n 10") << 5489u << 10u << 8u;
    QTest::newRow("seed 5489, n 11") << 5489u << 11u << 8u;
    QTest::newRow("seed 5489, n 101") << 5489u << 101u << 82u;
    // n / 2^32 falls just short of 1 here, so the result is one less than the output itself,
    // 3499211612. The product needs 64 bits.
    QTest::newRow("seed 5489, n 2^32-1") << 5489u << 0xFFFFFFFFu << 3499211611u;
    // The first output of seed 1 is 1791095845, about 0.41702 of 2^32: 4.17, 41.7 and 42.1 are cut
    // down to 4, 41 and 42.
    QTest::newRow("seed 1, n 10") << 1u << 10u << 4u;
    QTest::newRow("seed 1, n 100") << 1u << 100u << 41u;
    QTest::newRow("seed 1, n 101") << 1u << 101u << 42u;
}

void TestRules::randomBelowFirstValue() {
    QFETCH(quint32, seed);
    QFETCH(quint32, n);
    QFETCH(quint32, expected);

    std::mt19937 generator(seed);
    QCOMPARE(randomBelow(generator, n), expected);
}

// Two generators with one seed advance side by side, one through randomBelow with n from 50 to
// 149, the other by one plain output a turn. Their next outputs agree only if the hundred calls
// took a hundred outputs in all; a method that rejects an output and takes another would put them
// out of step.
void TestRules::randomBelowTakesOneOutput() {
    std::mt19937 generator(7u);
    std::mt19937 reference(7u);
    for (int i = 0; i < 100; ++i) {
        randomBelow(generator, 50u + i);
        reference();
    }
    QCOMPARE(generator(), reference());
}

// ---- Drawing

void TestRules::drawAtEveryLevel_data() {
    QTest::addColumn<int>("level");
    for (int level = 1; level <= 12; ++level)
        QTest::addRow("level %d", level) << level;
}

void TestRules::drawAtEveryLevel() {
    QFETCH(int, level);
    const LevelRow row = levelRow(level).value();
    // Early in a run and after years of ticks.
    for (const int start : {0, 1'000'000'000}) {
        // The generator and the memory start afresh for each start value, so both passes make
        // their draws from the same random outputs and differ only in the clock.
        std::mt19937 generator(1000u + level);
        std::array<int, 4> derniers{};
        QSet<int> seen;
        for (int i = 0; i < 6000; ++i) {
            // drawNumber changes derniers in place, so the four earlier numbers must be copied
            // before the call.
            const std::array<int, 4> before = derniers;
            // Three draws in a row share one tictac, and so one favoured value; the memory has to
            // keep that value from coming straight back.
            const int nombre = drawNumber(generator, start + i / 3, row.mini, row.maxi, derniers);
            if (nombre < row.mini || nombre > row.maxi)
                QFAIL(qPrintable(QStringLiteral("draw %1 gave %2").arg(i).arg(nombre)));
            if (std::ranges::find(before, nombre) != before.end())
                QFAIL(qPrintable(QStringLiteral("draw %1 gave %2 with %3 just before")
                                     .arg(i)
                                     .arg(nombre)
                                     .arg(describe(before))));
            // The oldest number leaves at the front and the new one enters at the back: {0, 0, 0,
            // 5} followed by 8 becomes {0, 0, 5, 8}.
            const std::array<int, 4> shifted{before[1], before[2], before[3], nombre};
            if (derniers != shifted)
                QFAIL(qPrintable(QStringLiteral("after %1 from %2 the memory is %3")
                                     .arg(nombre)
                                     .arg(describe(before), describe(derniers))));
            seen.insert(nombre);
        }
        // The rules must not shut out a number for good: each value of the range, both ends
        // included, has to come up within the 6000 draws.
        QCOMPARE(seen.size(), qsizetype(row.maxi - row.mini + 1));
    }
}

void TestRules::drawAcrossLevelChanges() {
    // Levels chosen so that ranges overlap in every way: narrower, wider, disjoint.
    const int levels[] = {12, 1, 11, 2, 9, 8, 4, 12, 3, 10, 1, 7, 5, 6, 9, 12, 2};
    std::mt19937 generator(4242u);
    std::array<int, 4> derniers{};
    // A memory kept by the test itself, apart from derniers. Checking draws against derniers alone
    // would miss a memory wrongly emptied or reordered when the level changes.
    std::deque<int> lastFour{0, 0, 0, 0}; // zeros: no draw yet
    int tictac = 17;
    for (int round = 0; round < 300; ++round) {
        const int level = levels[round % std::size(levels)];
        const LevelRow row = levelRow(level).value();
        // Seven draws a level: the first four can still meet numbers remembered from the level
        // before, the last three have only their own level's behind them.
        for (int i = 0; i < 7; ++i, tictac += 2) {
            const int nombre = drawNumber(generator, tictac, row.mini, row.maxi, derniers);
            if (nombre < row.mini || nombre > row.maxi)
                QFAIL(qPrintable(QStringLiteral("level %1 gave %2").arg(level).arg(nombre)));
            if (contains(lastFour, nombre))
                QFAIL(qPrintable(QStringLiteral("level %1 gave %2 with %3 just before")
                                     .arg(level)
                                     .arg(nombre)
                                     .arg(describe(lastFour))));
            lastFour.push_back(nombre);
            lastFour.pop_front();
            QCOMPARE(describe(derniers), describe(lastFour));
        }
    }
}

void TestRules::drawAvoidsNumbersOfPreviousLevel() {
    // Four numbers of level 4 are still remembered when the pupil goes back to level 2.
    const LevelRow row = levelRow(2).value();
    std::mt19937 generator(99u);
    QSet<int> seen;
    for (int i = 0; i < 3000; ++i) {
        // Set again on each turn, because drawNumber shifts its result in and would push 11 out
        // after a single draw.
        std::array<int, 4> derniers{11, 12, 13, 14};
        const int nombre = drawNumber(generator, i, row.mini, row.maxi, derniers);
        QVERIFY2(nombre < 11 || nombre > 14, qPrintable(QString::number(nombre)));
        QVERIFY(nombre >= row.mini && nombre <= row.maxi);
        seen.insert(nombre);
    }
    // The four remembered numbers all lie within level 2's range, so exactly four values are
    // missing and every other one must appear.
    QCOMPARE(seen.size(), qsizetype(row.maxi - row.mini + 1 - 4));
}

void TestRules::firstDrawLimitedByRange_data() {
    drawAtEveryLevel_data();
}

void TestRules::firstDrawLimitedByRange() {
    QFETCH(int, level);
    const LevelRow row = levelRow(level).value();
    std::mt19937 generator(31u * level);
    QSet<int> seen;
    for (int i = 0; i < 4000; ++i) {
        std::array<int, 4> derniers{}; // a fresh run remembers nothing
        const int nombre = drawNumber(generator, i / 2, row.mini, row.maxi, derniers);
        QVERIFY2(nombre >= row.mini && nombre <= row.maxi, qPrintable(QString::number(nombre)));
        // The one number drawn stands last, behind three zeros that still mean no draw.
        QCOMPARE(describe(derniers), describe(std::array<int, 4>{0, 0, 0, nombre}));
        seen.insert(nombre);
    }
    QCOMPARE(seen.size(), qsizetype(row.maxi - row.mini + 1));
}

void TestRules::levelOneFiveInARowDiffer() {
    std::mt19937 generator(5u);
    std::array<int, 4> derniers{};
    std::deque<int> window;
    for (int i = 0; i < 10000; ++i) {
        window.push_back(drawNumber(generator, i / 4, 1, 9, derniers));
        if (window.size() > 5)
            window.pop_front();
        // A set drops repeats: 3, 7, 3 gives two distinct values for three draws. Comparing with
        // the window's own size also covers the first four turns, when it holds fewer than five
        // numbers.
        const QSet<int> distinct(window.begin(), window.end());
        if (distinct.size() != qsizetype(window.size()))
            QFAIL(qPrintable(QStringLiteral("draw %1: %2").arg(i).arg(describe(window))));
    }
}

void TestRules::favouredValue_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("tictac");
    QTest::addColumn<int>("favoured"); // 0 when the favoured value lies below the range

    QTest::newRow("level 1, tictac 3") << 1 << 3 << 3;
    // The rows fit the remainder of tictac by maxi + 1. Level 1 ends at 9, so 17 % 10 favours 7,
    // and 10 % 10 favours 0, which is below the range and can never be drawn.
    QTest::newRow("level 1, tictac 17") << 1 << 17 << 7;
    QTest::newRow("level 1, tictac 10: favours 0") << 1 << 10 << 0;
    QTest::newRow("level 4, tictac 45: favours 5") << 4 << 45 << 0;
    QTest::newRow("level 8, tictac 1000") << 8 << 1000 << 40;
    QTest::newRow("level 12, tictac 1075") << 12 << 1075 << 75;
    QTest::newRow("level 12, tictac 99") << 12 << 99 << 99;
}

void TestRules::favouredValue() {
    QFETCH(int, level);
    QFETCH(int, tictac);
    QFETCH(int, favoured);
    const LevelRow row = levelRow(level).value();
    const int size = row.maxi - row.mini + 1;

    // With an empty memory only the values below the range are rejected, so the counts
    // show the odds of an attempt.
    std::mt19937 generator(777u + level);
    std::map<int, int> counts;
    // In proportion to the range, so that each value is expected about 3000 times at any level and
    // one tolerance suits them all.
    const int draws = 3000 * size;
    for (int i = 0; i < draws; ++i) {
        std::array<int, 4> derniers{};
        ++counts[drawNumber(generator, tictac, row.mini, row.maxi, derniers)];
    }
    // Every value must have come up; a missing one would have no entry in the map and escape the
    // fewest and most below.
    QCOMPARE(int(counts.size()), size);

    int others = 0;
    int fewest = draws;
    int most = 0;
    for (const auto& [value, count] : counts) {
        if (value == favoured)
            continue;
        others += count;
        fewest = std::min(fewest, count);
        most = std::max(most, count);
    }
    // The favoured value is left out of the mean. At level 1 with 3 favoured, eight others share
    // what remains of 27000 draws: about 2700 each against 5400 for the 3. With nothing favoured,
    // nine values share them all, 3000 each.
    const double mean = double(others) / (favoured ? size - 1 : size);
    const QString counted = QStringLiteral("favoured %1 times, the others %2 to %3")
                                .arg(favoured ? counts[favoured] : 0)
                                .arg(fewest)
                                .arg(most);
    QVERIFY2(fewest > 0.8 * mean && most < 1.2 * mean, qPrintable(counted));
    if (favoured) {
        const double ratio = counts[favoured] / mean;
        // The favoured value has two chances where each other has one, so the ratio should be near
        // 2; the margin absorbs the scatter of the draws.
        QVERIFY2(ratio > 1.7 && ratio < 2.3, qPrintable(counted));
    }
}

// ---- Summary line, promotion and title

void TestRules::summaryAndPromotion_data() {
    QTest::addColumn<int>("niveau");
    QTest::addColumn<int>("score");
    QTest::addColumn<int>("after");
    QTest::addColumn<QString>("line");

    QTest::newRow("20 at level 3 stays") << 3 << 20 << 3 << "Niveau 3 : 20 points.";
    // 20 and 21 are the two sides of the threshold. The line names the level just played, 3, even
    // when the pupil moves up to 4.
    QTest::newRow("21 at level 3 moves up") << 3 << 21 << 4 << "Niveau 3 : 21 points.";
    QTest::newRow("25 at level 3") << 3 << 25 << 4 << "Niveau 3 : 25 points.";
    // Promotion does not stop at the last level of the table: 13 is returned although levelRow has
    // no row for it.
    QTest::newRow("25 at level 12 gives 13") << 12 << 25 << 13 << "Niveau 12 : 25 points.";
    QTest::newRow("7 at level 12") << 12 << 7 << 12 << "Niveau 12 : 7 points.";
    QTest::newRow("0 points") << 1 << 0 << 1 << "Niveau 1 : 0 points.";
    QTest::newRow("level 15 from a file") << 15 << 30 << 16 << "Niveau 15 : 30 points.";
    QTest::newRow("negative level from a file") << -2 << 3 << -2 << "Niveau -2 : 3 points.";
}

void TestRules::summaryAndPromotion() {
    QFETCH(int, niveau);
    QFETCH(int, score);
    QFETCH(int, after);
    QFETCH(QString, line);
    QCOMPARE(summaryLine(niveau, score), line);
    // The line is read back from its UTF-8 bytes, so writer and parser must agree, negative levels
    // included.
    QCOMPARE(parseSummaryLine(line.toUtf8()), std::optional(SeriesScore{niveau, score}));
    const Promotion promotion = promote(niveau, score);
    QCOMPARE(promotion.niveau, after);
    QCOMPARE(promotion.line, line);
}

void TestRules::summaryLines_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("score");
    // The QByteArray is spelled out because Qt Test stores a bare literal as a QString, which
    // would not match the column's type.
    QTest::newRow("plain") << QByteArray("Niveau 3 : 25 points.") << true << 3 << 25;
    QTest::newRow("level 0, negative") << QByteArray("Niveau 0 : -2 points.") << true << 0 << -2;
    QTest::newRow("heading") << QByteArray("Tes r\xc3\xa9sultats :") << false << 0 << 0;
    QTest::newRow("no dot") << QByteArray("Niveau 3 : 25 points") << false << 0 << 0;
    // The whole line has to match: one blank after the dot is enough to refuse it.
    QTest::newRow("blank after") << QByteArray("Niveau 3 : 25 points. ") << false << 0 << 0;
    QTest::newRow("no score") << QByteArray("Niveau 3 :  points.") << false << 0 << 0;
    // One more than the largest 32-bit int, 2147483647: the number must be refused, not wrapped
    // round to a negative score.
    QTest::newRow("overflow") << QByteArray("Niveau 3 : 2147483648 points.") << false << 0 << 0;
    QTest::newRow("empty") << QByteArray() << false << 0 << 0;
}

void TestRules::summaryLines() {
    QFETCH(QByteArray, line);
    QFETCH(bool, valid);
    const std::optional<SeriesScore> series = parseSummaryLine(line);
    QCOMPARE(series.has_value(), valid);
    if (valid) {
        QFETCH(int, level);
        QFETCH(int, score);
        // The inner parentheses are needed: braces do not shield a comma from the preprocessor,
        // which would take it as a separator between macro arguments.
        QCOMPARE(*series, (SeriesScore{level, score}));
    }
}

void TestRules::title_data() {
    QTest::addColumn<QString>("joueur");
    QTest::addColumn<int>("niveau");

    QTest::newRow("Marie, 3") << "Marie" << 3;
    QTest::newRow("Zo\xc3\xa9, 15") << utf8("Zo\xc3\xa9") << 15;
    QTest::newRow("blanks kept, -2") << "  Li " << -2;
    QTest::newRow("markup kept") << "<b>Tom</b>" << 1;
    // A name is free text. If it were put into the title with one arg() call and the level with a
    // second, the level would replace the "%1" inside the name.
    QTest::newRow("a placeholder kept") << "%1 %2" << 4;
}

void TestRules::title() {
    QFETCH(QString, joueur);
    QFETCH(int, niveau);
    QCOMPARE(playerTitle(joueur, niveau), titleFor(joueur, niveau));
}

QTEST_GUILESS_MAIN(TestRules)
#include "tst_rules.moc"
