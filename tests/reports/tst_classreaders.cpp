// SPDX-License-Identifier: GPL-3.0-or-later
// The class's readers on many threads at once, as the teachers' window reads a class again while
// the command line or another view reads it too: every read of one class gives the same figures.
// Built under ThreadSanitizer too (tests/robustness/threads.sh).

#include "classfolder.h"
#include "classquantities.h"
#include "classrows.h"
#include "classtable.h"
#include "periods.h"
#include "windowsskip.h"

#include <functional>
#include <thread>
#include <vector>

namespace {

constexpr int kPupils = 60;    // enough for the readers' four threads
constexpr int kCallers = 6;    // threads that read the class at once
constexpr int kReadsEach = 12; // reads per caller
constexpr int kDanglingLinks = 4;

// A class of kPupils pupils, each with a few series in the results file and the journal.
void writeLargeClass(ElevesFolder& eleves) {
    for (int i = 0; i < kPupils; ++i) {
        const QString name = QStringLiteral("Élève %1").arg(i, 2, 10, QLatin1Char('0'));
        const QByteArray level = QByteArray::number(1 + i % 12);
        eleves.results(name, recorded(1 + i % 12, {"Niveau " + level + " : 18 points.",
                                                   "Niveau " + level + " : 23 points."}));
        eleves.journal(name,
                       kJournalHead + journalSeriesText("2026-10-05 09:00:00", 1 + i % 12, i % 20,
                                                        journalText("2026-10-05 09:01:00",
                                                                    "2026-10-05 09:00:00",
                                                                    1 + i % 12, 47, "74", 1500)));
    }
}

// The same class with links that lead nowhere among its pupils, which makes the table sort its
// names again, with names that only the collator can weigh, and a name that is not UTF-8.
void writeMixedClass(ElevesFolder& eleves) {
    writeLargeClass(eleves);
    for (const char* name : {"\xc5\x81ukasz", "\xc3\x98rjan", "Zo\xc3\xab", "\xc3\x89lodie"})
        eleves.results(QString::fromUtf8(name), recorded(2, {"Niveau 2 : 12 points."}));
    const QString kazou = eleves.dataFolder();
    for (int i = 0; i < kDanglingLinks; ++i)
        QVERIFY(QFile::link(kazou + u"absent"_qs, kazou + u"Lien %1"_qs.arg(i)));
    QVERIFY(QFile::link(kazou + u"Boucle B"_qs, kazou + u"Boucle A"_qs));
    QVERIFY(QFile::link(kazou + u"Boucle A"_qs, kazou + u"Boucle B"_qs));
    eleves.rawResults("Gu\xe9rin", kNewPlayer);
}

// Reads the class kReadsEach times on each of kCallers threads; every result must be the first.
void compareReads(const std::function<QByteArray()>& read) {
    const QByteArray expected = read();
    QVERIFY(!expected.isEmpty());
    std::vector<int> differing(kCallers, 0);
    {
        std::vector<std::jthread> callers;
        for (int c = 0; c < kCallers; ++c)
            callers.emplace_back([&, c] {
                for (int r = 0; r < kReadsEach; ++r)
                    differing[c] += read() != expected;
            });
    }
    for (int c = 0; c < kCallers; ++c)
        QCOMPARE(differing[c], 0);
}

} // namespace

class TestClassReaders : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        SKIP_ON_WINDOWS("symbolic links, a name that is not UTF-8, and a crash under Wine");
        writeLargeClass(plain);
        writeMixedClass(mixed);
        // Every pupil, link and name the fixture means is a row: four names, the links, a loop
        // of two, the name that is not UTF-8.
        QCOMPARE(classSize(mixed.dataFolder()), kPupils + 4 + kDanglingLinks + 2 + 1);
    }

    void readsAgree_data() {
        QTest::addColumn<std::function<QByteArray()>>("read");
        for (const auto& [label, eleves] : {std::pair{"", &plain}, {", broken links", &mixed}}) {
            const QString folder = eleves->dataFolder();
            QTest::addRow("class table%s", label)
                << std::function<QByteArray()>([folder] { return classCsv(classTable(folder)); });
            // The window's re-read: a cache of its own, filled once and then read from.
            QTest::addRow("class table read again%s", label)
                << std::function<QByteArray()>([folder] {
                       RowCache cache;
                       classTable(folder, nullptr, &cache);
                       return classCsv(classTable(folder, nullptr, &cache));
                   });
            QTest::addRow("class per quantity%s", label) << std::function<QByteArray()>(
                [folder] { return quantitiesCsv(readClassQuantities(folder, Period{})); });
            QTest::addRow("class per quantity, answers kept%s", label)
                << std::function<QByteArray()>([folder] {
                       QList<PupilAnswers> kept;
                       readClassQuantities(folder, Period{}, nullptr, &kept);
                       return quantitiesCsv(classQuantitiesIn(kept, Period{}));
                   });
        }
    }
    void readsAgree() {
        QFETCH(std::function<QByteArray()>, read);
        compareReads(read);
    }

private:
    ElevesFolder plain;
    ElevesFolder mixed;
};

QTEST_GUILESS_MAIN(TestClassReaders)
#include "tst_classreaders.moc"
