// SPDX-License-Identifier: GPL-3.0-or-later
// The French words of the numbers a pupil hears, 1 to 99, written out by hand.

#include "numberwords.h"

#include <QtTest>

namespace {
// The words for 1 to 99, in order.
const char* const kWords[] = {
    "un",
    "deux",
    "trois",
    "quatre",
    "cinq",
    "six",
    "sept",
    "huit",
    "neuf",
    "dix",
    "onze",
    "douze",
    "treize",
    "quatorze",
    "quinze",
    "seize",
    "dix-sept",
    "dix-huit",
    "dix-neuf",
    "vingt",
    "vingt et un",
    "vingt-deux",
    "vingt-trois",
    "vingt-quatre",
    "vingt-cinq",
    "vingt-six",
    "vingt-sept",
    "vingt-huit",
    "vingt-neuf",
    "trente",
    "trente et un",
    "trente-deux",
    "trente-trois",
    "trente-quatre",
    "trente-cinq",
    "trente-six",
    "trente-sept",
    "trente-huit",
    "trente-neuf",
    "quarante",
    "quarante et un",
    "quarante-deux",
    "quarante-trois",
    "quarante-quatre",
    "quarante-cinq",
    "quarante-six",
    "quarante-sept",
    "quarante-huit",
    "quarante-neuf",
    "cinquante",
    "cinquante et un",
    "cinquante-deux",
    "cinquante-trois",
    "cinquante-quatre",
    "cinquante-cinq",
    "cinquante-six",
    "cinquante-sept",
    "cinquante-huit",
    "cinquante-neuf",
    "soixante",
    "soixante et un",
    "soixante-deux",
    "soixante-trois",
    "soixante-quatre",
    "soixante-cinq",
    "soixante-six",
    "soixante-sept",
    "soixante-huit",
    "soixante-neuf",
    "soixante-dix",
    "soixante et onze",
    "soixante-douze",
    "soixante-treize",
    "soixante-quatorze",
    "soixante-quinze",
    "soixante-seize",
    "soixante-dix-sept",
    "soixante-dix-huit",
    "soixante-dix-neuf",
    "quatre-vingts",
    "quatre-vingt-un",
    "quatre-vingt-deux",
    "quatre-vingt-trois",
    "quatre-vingt-quatre",
    "quatre-vingt-cinq",
    "quatre-vingt-six",
    "quatre-vingt-sept",
    "quatre-vingt-huit",
    "quatre-vingt-neuf",
    "quatre-vingt-dix",
    "quatre-vingt-onze",
    "quatre-vingt-douze",
    "quatre-vingt-treize",
    "quatre-vingt-quatorze",
    "quatre-vingt-quinze",
    "quatre-vingt-seize",
    "quatre-vingt-dix-sept",
    "quatre-vingt-dix-huit",
    "quatre-vingt-dix-neuf",
};
// The array takes its size from the list, so a word left out, or a missing comma that joins two
// words into one, would shift the words after it. The count catches both at compile time; two
// words swapped would still pass.
static_assert(std::size(kWords) == 99);
} // namespace

// Compares frenchNumberWords with the table for 1 to 99, then with fixed answers on either side of
// that range.
class TestNumberWords : public QObject {
    Q_OBJECT

private slots:
    void everyNumber_data();
    void everyNumber();
    void outsideTheRange_data();
    void outsideTheRange();
};

void TestNumberWords::everyNumber_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("words");
    // The table starts at 0 and the numbers at 1, so 21 takes kWords[20], "vingt et un". Each row
    // is named by its number, which a failure then shows.
    for (int n = 1; n <= 99; ++n)
        QTest::addRow("%d", n) << n << QString::fromUtf8(kWords[n - 1]);
}

void TestNumberWords::everyNumber() {
    QFETCH(int, number);
    QFETCH(QString, words);
    // The comparison is exact, so it also covers the irregular spellings: spaces in "vingt et un"
    // but hyphens in "quatre-vingt-un", and the final s of "quatre-vingts" gone from 81 on.
    QCOMPARE(frenchNumberWords(number), words);
}

// Zero has a word although the table starts at 1. Numbers below 0 or above 99 give an empty
// string; QCOMPARE takes a null and an empty QString as equal, so either will do.
void TestNumberWords::outsideTheRange_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("words");
    QTest::newRow("zero") << 0 << QStringLiteral("zéro");
    QTest::newRow("-1") << -1 << QString();
    QTest::newRow("100") << 100 << QString();
}

void TestNumberWords::outsideTheRange() {
    QFETCH(int, number);
    QFETCH(QString, words);
    QCOMPARE(frenchNumberWords(number), words);
}

// The function is called without any application object, so none is made.
QTEST_APPLESS_MAIN(TestNumberWords)
#include "tst_numberwords.moc"
