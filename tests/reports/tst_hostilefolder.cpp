// SPDX-License-Identifier: GPL-3.0-or-later
// The teachers' readers on a hostile Eleves folder: pipes, devices, links that lead nowhere,
// folders where files belong, files too large, values that no series can hold, folders that
// cannot be read. Each ends as a row with a remark: nothing waits, crashes or wraps.

#include "classfolder.h"
#include "classrows.h"
#include "classtable.h"
#include "datafolder.h"
#include "pupilpage.h"
#include "regularfile.h"
#include "unprivileged.h"
#include "wording.h"

#include <climits>
#include <sys/stat.h>

namespace {

enum class Hostile { Pipe, DevZero, DevUrandom, Dangling, Loop, Folder, Oversized };

const QByteArray kResults = recorded(2, {"Niveau 1 : 12 points."});

// Puts the hostile thing at path; a loop's other link goes to spare.
void plant(const QString& path, const QString& spare, Hostile hostile) {
    const QByteArray name = QFile::encodeName(path);
    switch (hostile) {
    case Hostile::Pipe:
        QCOMPARE(::mkfifo(name.constData(), 0644), 0);
        return;
    case Hostile::DevZero:
        QVERIFY(QFile::link(u"/dev/zero"_qs, path));
        return;
    case Hostile::DevUrandom:
        QVERIFY(QFile::link(u"/dev/urandom"_qs, path));
        return;
    case Hostile::Dangling:
        QVERIFY(QFile::link(path + u".absent"_qs, path));
        return;
    case Hostile::Loop:
        QVERIFY(QFile::link(spare, path));
        QVERIFY(QFile::link(path, spare));
        return;
    case Hostile::Folder:
        QVERIFY(QDir().mkpath(path));
        return;
    case Hostile::Oversized: {
        // Sparse: it takes no room on the disk.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(kMostFileBytes + 1));
        return;
    }
    }
}

// The row of a pupil in the class table.
PupilRow rowOf(const QList<PupilRow>& rows, const QString& name) {
    for (const PupilRow& row : rows) {
        if (row.name == name)
            return row;
    }
    return {};
}

} // namespace

class TestHostileFolder : public QObject {
    Q_OBJECT

private slots:
    void hostileEntries_data();
    void hostileEntries();
    void unreadableJournalFolder();
    void unreadableResultsFolder();
    void sizeFoundIsNotTrusted();
    void oneBufferForManyFiles();
    void valuesNoSeriesCanHold();
    void extremeTenths();
    void scoreAxes_data();
    void scoreAxes();
    void controlCharactersInCells();
};

void TestHostileFolder::hostileEntries_data() {
    QTest::addColumn<bool>("inJournal");
    QTest::addColumn<Hostile>("hostile");
    QTest::addColumn<QString>("remark");
    const QString notRegular = u"pas un fichier ordinaire"_qs;
    const QString dangling = u"lien vers un fichier absent"_qs;
    const QString loop = u"boucle de liens"_qs;
    const QString oversized = u"plus de 256 Mo"_qs;
    const QString results = u"fichier illisible : "_qs;
    const QString journal = u"journal illisible : "_qs;
    QTest::newRow("results: a pipe") << false << Hostile::Pipe << results + notRegular;
    QTest::newRow("results: a link to /dev/zero")
        << false << Hostile::DevZero << results + notRegular;
    QTest::newRow("results: a link to /dev/urandom")
        << false << Hostile::DevUrandom << results + notRegular;
    QTest::newRow("results: a dangling link") << false << Hostile::Dangling << results + dangling;
    QTest::newRow("results: a loop of links") << false << Hostile::Loop << results + loop;
    QTest::newRow("results: too large") << false << Hostile::Oversized << results + oversized;
    QTest::newRow("journal: a pipe") << true << Hostile::Pipe << journal + notRegular;
    QTest::newRow("journal: a link to /dev/zero")
        << true << Hostile::DevZero << journal + notRegular;
    QTest::newRow("journal: a link to /dev/urandom")
        << true << Hostile::DevUrandom << journal + notRegular;
    QTest::newRow("journal: a dangling link") << true << Hostile::Dangling << journal + dangling;
    QTest::newRow("journal: a loop of links") << true << Hostile::Loop << journal + loop;
    QTest::newRow("journal: a folder") << true << Hostile::Folder << journal + u"accès refusé"_qs;
    QTest::newRow("journal: too large") << true << Hostile::Oversized << journal + oversized;
}

// The hostile pupil is a row with its remark, the rest of the class is read, and the pupil's
// page says the same.
void TestHostileFolder::hostileEntries() {
    QFETCH(bool, inJournal);
    QFETCH(Hostile, hostile);
    QFETCH(QString, remark);
    ElevesFolder eleves;
    eleves.results(u"Anna"_qs, kResults);
    const QString zoe = QString::fromUtf8("Zo\xc3\xa9");
    const QString spare = eleves.path() + u"/ailleurs"_qs;
    if (inJournal) {
        eleves.results(zoe, kResults);
        plant(eleves.path() + u"/Journal/"_qs + zoe + u".csv"_qs, spare, hostile);
    } else {
        plant(eleves.dataFolder() + zoe, spare, hostile);
    }

    const QList<PupilRow> rows = classTable(eleves.dataFolder());
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rowOf(rows, u"Anna"_qs).remark, QString());
    QCOMPARE(cellText(rowOf(rows, u"Anna"_qs), Column::Series), u"1"_qs);
    const PupilRow row = rowOf(rows, zoe);
    QCOMPARE(row.remark, remark);
    QCOMPARE(row.readable, inJournal);
    QVERIFY(classCsv(rows).contains(remark.toUtf8()));

    const PupilDetail detail = pupilDetail(eleves.dataFolder(), zoe);
    QCOMPARE(inJournal ? detail.journalProblem : detail.remark, remark);
    QCOMPARE(detail.readable, inJournal);
}

// Without the right to enter the Journal folder the journal cannot be read: said, not taken
// for a pupil without a journal.
void TestHostileFolder::unreadableJournalFolder() {
    if (!Unprivileged::runsHere("unreadableJournalFolder"))
        return;
    ElevesFolder eleves;
    eleves.results(u"Anna"_qs, kResults);
    const QByteArray journals = QFile::encodeName(eleves.path() + u"/Journal"_qs);
    QCOMPARE(::chmod(journals.constData(), 0), 0);
    const QString remark = u"journal illisible : accès refusé"_qs;
    QCOMPARE(rowOf(classTable(eleves.dataFolder()), u"Anna"_qs).remark, remark);
    QCOMPARE(pupilDetail(eleves.dataFolder(), u"Anna"_qs).journalProblem, remark);
    QCOMPARE(::chmod(journals.constData(), 0755), 0);
}

void TestHostileFolder::unreadableResultsFolder() {
    if (!Unprivileged::runsHere("unreadableResultsFolder"))
        return;
    ElevesFolder eleves;
    eleves.results(u"Anna"_qs, kResults);
    QCOMPARE(folderAccess(eleves.dataFolder()), FolderAccess::Listable);
    QCOMPARE(folderAccess(eleves.path() + u"/absent"_qs), FolderAccess::Missing);
    const QByteArray kazou = QFile::encodeName(eleves.dataFolder());
    QCOMPARE(::chmod(kazou.constData(), 0300), 0);
    QCOMPARE(folderAccess(eleves.dataFolder()), FolderAccess::Unreadable);
    QCOMPARE(::chmod(kazou.constData(), 0755), 0);
}

// A file of /proc says it holds nothing and holds lines: what is read is what is there.
void TestHostileFolder::sizeFoundIsNotTrusted() {
    const std::optional<QByteArray> status = readRegularFile(u"/proc/self/status"_qs);
    QVERIFY(status.has_value());
    QVERIFY(status->startsWith("Name:"));
    QVERIFY(status->contains("\nPid:"));
    QCOMPARE(readRegularFile(u"/nulle/part"_qs), std::nullopt);
}

// A buffer kept from a longer file holds the shorter file's bytes alone; a file that is not
// there is said.
void TestHostileFolder::oneBufferForManyFiles() {
    ElevesFolder eleves;
    eleves.results(u"Anna"_qs, QByteArray(5000, 'a'));
    eleves.results(u"Bob"_qs, "Bob\n");
    QByteArray bytes;
    QVERIFY(readRegularFile(eleves.dataFolder() + u"Anna"_qs, bytes));
    QCOMPARE(bytes, QByteArray(5000, 'a'));
    QVERIFY(readRegularFile(eleves.dataFolder() + u"Bob"_qs, bytes));
    QCOMPARE(bytes, "Bob\n");
    QVERIFY(!readRegularFile(eleves.dataFolder() + u"Chloé"_qs, bytes));
}

// A score or a time that no series can hold is left out of the figures, and said.
void TestHostileFolder::valuesNoSeriesCanHold() {
    ElevesFolder eleves;
    eleves.results(u"Anna"_qs, kResults + "\nNiveau 2 : 2147483647 points.\n"
                                          "Niveau 2 : -5 points.\n"
                                          "Niveau 2 : 801 points.\n");
    eleves.journal(
        u"Anna"_qs,
        kJournalHead + journalText("2026-03-02 09:00:05", "2026-03-02 09:00:00", 2, 47, "47", 900) +
            journalText("2026-03-02 09:00:09", "2026-03-02 09:00:00", 2, 47, "47", INT_MAX) +
            journalText("2026-03-02 09:00:19", "2026-03-02 09:00:00", 2, 47, "47", 80001));
    const PupilRow row = rowOf(classTable(eleves.dataFolder()), u"Anna"_qs);
    QCOMPARE(row.remark, u"3 scores impossibles ignorés"_qs);
    QCOMPARE(row.scores, QList<int>{12});
    QCOMPARE(cellText(row, Column::Mean), u"12,0"_qs);

    const PupilDetail detail = pupilDetail(eleves.dataFolder(), u"Anna"_qs);
    QCOMPARE(detail.series.size(), 1);
    QCOMPARE(detail.series[0].score, 12);
    QCOMPARE(detail.grid[47], (QuantityCell{3, 3, 900, {}}));
    QCOMPARE(detail.remark, u"3 scores impossibles ignorés"_qs);
    QCOMPARE(detail.leftOut, u"2 temps impossibles laissés de côté"_qs);
}

void TestHostileFolder::extremeTenths() {
    QCOMPARE(tenthsText(INT_MIN), u"-214748364,8"_qs);
    QCOMPARE(tenthsText(INT_MAX), u"214748364,7"_qs);
}

void TestHostileFolder::scoreAxes_data() {
    QTest::addColumn<QList<int>>("scores");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("step");
    QTest::newRow("none") << QList<int>{} << 40 << 10;
    QTest::newRow("a usual class") << QList<int>{12, 25, 31} << 40 << 10;
    QTest::newRow("100") << QList<int>{100} << 100 << 10;
    QTest::newRow("109") << QList<int>{109} << 109 << 10;
    QTest::newRow("110") << QList<int>{110} << 110 << 20;
    QTest::newRow("the most points") << QList<int>{800} << 800 << 100;
    QTest::newRow("the largest int") << QList<int>{INT_MAX} << INT_MAX << 200000000;
    QTest::newRow("the smallest int") << QList<int>{INT_MIN} << 40 << 10;
}

// At most ten marks above 0, whatever a file claims.
void TestHostileFolder::scoreAxes() {
    QFETCH(QList<int>, scores);
    QFETCH(int, top);
    QFETCH(int, step);
    QCOMPARE(scoreAxis(scores), (ScoreAxis{top, step}));
}

// A NUL read from a file reaches the remark, not the CSV.
void TestHostileFolder::controlCharactersInCells() {
    ElevesFolder eleves;
    eleves.results(u"Anna"_qs,
                   QByteArray("Niveau atteint :\n1") + '\0' + "x\x1b\nTes r\xc3\xa9sultats :\n");
    const QList<PupilRow> rows = classTable(eleves.dataFolder());
    QVERIFY(rows.value(0).remark.contains(QChar(0)));
    const QByteArray csv = classCsv(rows);
    QVERIFY(!csv.contains('\0'));
    QVERIFY(!csv.contains('\x1b'));
    QVERIFY(csv.contains("1\xef\xbf\xbdx\xef\xbf\xbd"));
}

QTEST_GUILESS_MAIN(TestHostileFolder)
#include "tst_hostilefolder.moc"
