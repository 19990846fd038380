/*
 * Writes pupils' result files and CSV journals into a temporary directory and gives the class
 * table expected from them. ElevesFolder owns that directory and removes it when destroyed, so a
 * test must finish reading while the object lives. writeClass fills such a folder, building its
 * well-formed journal lines with journalText. kClassCsv holds the matching rows, so a change to a
 * pupil in writeClass needs the same change there.
 */
#pragma once

// A small Eleves folder for the teachers' program, written by the tests.

#include "datafiles.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <fcntl.h>
#include <unistd.h>

// A journal line: answered when answer is not empty.
inline QByteArray journalText(const char* date, const char* series, int level, int number,
                              const QByteArray& answer, int timeMs) {
    // toInt gives 0 for an empty answer, which without the isEmpty test would count as right for
    // number 0. For example 35 answered "53" gives 0. An unanswered line also leaves its time
    // field empty, whatever timeMs is.
    const bool right = answer.toInt() == number && !answer.isEmpty();
    return QByteArray(date) + ';' + series + ';' + QByteArray::number(level) + ';' +
           QByteArray::number(number) + ';' + answer + ';' + (right ? "1" : "0") + ';' +
           (answer.isEmpty() ? QByteArray() : QByteArray::number(timeMs)) + '\n';
}

// An Eleves folder with its KAZOU and Journal folders.
class ElevesFolder {
public:
    ElevesFolder() {
        QDir(dir.path()).mkpath(QStringLiteral("Eleves/KAZOU"));
        QDir(dir.path()).mkpath(QStringLiteral("Eleves/Journal"));
    }
    // Qt cannot name a file whose name is not UTF-8, so cannot remove it either.
    ~ElevesFolder() {
        // This runs before dir is destroyed, so these files are already gone when QTemporaryDir
        // removes the tree.
        for (const QByteArray& path : rawPaths)
            ::unlink(path.constData());
    }
    QString path() const { return dir.filePath(QStringLiteral("Eleves")); }
    QString dataFolder() const { return path() + QStringLiteral("/KAZOU/"); }

    void results(const QString& name, const QByteArray& bytes) const {
        write(dataFolder() + name, bytes);
    }
    void journal(const QString& name, const QByteArray& bytes) const {
        write(path() + QStringLiteral("/Journal/") + name + QStringLiteral(".csv"), bytes);
    }
    // A file whose name is the bytes given, UTF-8 or not.
    void rawResults(const QByteArray& name, const QByteArray& bytes) {
        // Joined as bytes, because a QString would replace what is not valid UTF-8.
        const QByteArray path = QFile::encodeName(dataFolder()) + name;
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Noted before the checks: a failing one returns at once, and the destructor must still
        // unlink the file.
        rawPaths.append(path);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, bytes.constData(), bytes.size()), bytes.size());
        ::close(fd);
    }

private:
    static void write(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
        QCOMPARE(file.write(bytes), bytes.size());
    }

    QTemporaryDir dir;
    QList<QByteArray> rawPaths;
};

// A class with one pupil of each kind the table must show.
inline void writeClass(ElevesFolder& eleves) {
    // The expected row counts four series: these three and a last one scoring 0, dated 9 March
    // like the unanswered journal line. The mean is (25 + 22 + 12 + 0) / 4 = 14.75, shown as 14,8.
    eleves.results(u"Anna"_qs, "Niveau atteint :\n3\nTes r\xc3\xa9sultats :\n"
                               "Niveau 1 : 25 points.\nNiveau 2 : 22 points.\n"
                               "Niveau 3 : 12 points.");
    eleves.journal(
        u"Anna"_qs,
        kJournalHead + journalText("2026-03-02 09:00:05", "2026-03-02 09:00:00", 3, 47, "47", 900) +
            journalText("2026-03-02 09:00:09", "2026-03-02 09:00:00", 3, 35, "53", 1500) +
            journalText("2026-03-09 10:00:04", "2026-03-09 10:00:00", 3, 12, "", 0));
    eleves.results(u"Bruno"_qs, "Niveau atteint\n1\nTes r\xc3\xa9sultats :\n");
    // The quotes and semicolon in the name force quoting in the CSV. With six series, only the
    // last five enter the mean: (22 + 23 + 24 + 25 + 26) / 5 = 24,0.
    eleves.results(QString::fromUtf8("Chlo\xc3\xa9 \"la grande\"; CP"),
                   "Niveau atteint :\n8\nTes r\xc3\xa9sultats :\nNiveau 2 : 21 points.\n"
                   "Niveau 3 : 22 points.\nNiveau 4 : 23 points.\nNiveau 5 : 24 points.\n"
                   "Niveau 6 : 25 points.\nNiveau 7 : 26 points.");
    eleves.results(u"Denis"_qs, "Niveau atteint\nabc\nTes r\xc3\xa9sultats :\n");
    eleves.results(u"Emma"_qs, "Niveau atteint :\n12\nTes r\xc3\xa9sultats :\n"
                               "Niveau 11 : 30 points.\nbrouillon\nNiveau 12 : 8 points.");
    // Three journal lines are to be ignored: one with too few fields, one dated 30 February, and
    // one cut short without a newline.
    eleves.journal(u"Emma"_qs, kJournalHead +
                                   journalText("2026-03-10 09:00:05", "2026-03-10 09:00:00", 12, 88,
                                               "88", 700) +
                                   "2026-03-10 09:00:09;2026-03-10 09:00:00;12;71\n"
                                   "2026-02-30 09:00:09;2026-03-11 09:00:00;12;71;71;1;800\n"
                                   "2026-03-12 09:00:09;2026-03-12 0");
    eleves.results(u"Fanny"_qs, "Niveau atteint\n2\nTes r\xc3\xa9sultats :\n");
    // A folder stands where the journal file should be, so reading it fails even for root, whom
    // permissions would not stop.
    QVERIFY(QDir(eleves.path()).mkpath(u"Journal/Fanny.csv"_qs));
    // A subfolder is no pupil: the expected table has no row for it.
    QVERIFY(QDir(eleves.dataFolder()).mkpath(u"Sous-dossier"_qs));
    // A lone \xe9 is not valid UTF-8; the expected row shows U+FFFD in its place.
    eleves.rawResults("Gu\xe9rin", "Niveau atteint\n1\nTes r\xc3\xa9sultats :\n");
}

// Its class table as CSV.
inline const QByteArray kClassCsv =
    "\xc3\xa9l\xc3\xa8ve;niveau;s\xc3\xa9ries;derni\xc3\xa8re s\xc3\xa9rie;dernier score;"
    "meilleur score;moyenne des 5 derni\xc3\xa8res;remarque\r\n"
    "Anna;3;4;2026-03-09;0;25;14,8;\r\n"
    "Bruno;1;0;;;;;\r\n"
    "\"Chlo\xc3\xa9 \"\"la grande\"\"; CP\";8;6;;26;26;24,0;\r\n"
    "Denis;;;;;;;ligne 2 illisible : \xc2\xab abc \xc2\xbb n'est pas un nombre\r\n"
    "Emma;12;2;2026-03-10;8;30;19,0;1 ligne du fichier de r\xc3\xa9sultats ignor\xc3\xa9"
    "e, 3 lignes du journal ignor\xc3\xa9"
    "es\r\n"
    "Fanny;2;0;;;;;journal illisible : acc\xc3\xa8s refus\xc3\xa9\r\n"
    "Gu\xef\xbf\xbdrin;;;;;;;nom de fichier qui n'est pas en UTF-8 : fichier non lu\r\n";
