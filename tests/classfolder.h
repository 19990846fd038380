// SPDX-License-Identifier: GPL-3.0-or-later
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

// An Eleves folder with its KAZOU and Journal folders.
class ElevesFolder {
public:
    ElevesFolder() {
        QDir(dir.path()).mkpath(QStringLiteral("Eleves/KAZOU"));
        QDir(dir.path()).mkpath(QStringLiteral("Eleves/Journal"));
    }
    // Qt cannot name a file whose name is not UTF-8, so cannot remove it either.
    ~ElevesFolder() {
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
        const QByteArray path = QFile::encodeName(dataFolder()) + name;
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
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
    eleves.results(u"Anna"_qs, recorded(3, {"Niveau 1 : 25 points.", "Niveau 2 : 22 points.",
                                            "Niveau 3 : 12 points."}));
    eleves.journal(
        u"Anna"_qs,
        kJournalHead + journalText("2026-03-02 09:00:05", "2026-03-02 09:00:00", 3, 47, "47", 900) +
            journalText("2026-03-02 09:00:09", "2026-03-02 09:00:00", 3, 35, "53", 1500) +
            journalText("2026-03-09 10:00:04", "2026-03-09 10:00:00", 3, 12, "", 0));
    eleves.results(u"Bruno"_qs, kNewPlayer);
    eleves.results(
        QString::fromUtf8("Chlo\xc3\xa9 \"la grande\"; CP"),
        recorded(8, {"Niveau 2 : 21 points.", "Niveau 3 : 22 points.", "Niveau 4 : 23 points.",
                     "Niveau 5 : 24 points.", "Niveau 6 : 25 points.", "Niveau 7 : 26 points."}));
    eleves.results(u"Denis"_qs, "Niveau atteint\nabc\n" + kHeading + '\n');
    eleves.results(u"Emma"_qs,
                   recorded(12, {"Niveau 11 : 30 points.", "brouillon", "Niveau 12 : 8 points."}));
    eleves.journal(u"Emma"_qs, kJournalHead +
                                   journalText("2026-03-10 09:00:05", "2026-03-10 09:00:00", 12, 88,
                                               "88", 700) +
                                   "2026-03-10 09:00:09;2026-03-10 09:00:00;12;71\n"
                                   "2026-02-30 09:00:09;2026-03-11 09:00:00;12;71;71;1;800\n"
                                   "2026-03-12 09:00:09;2026-03-12 0");
    eleves.results(u"Fanny"_qs, registered(2));
    QVERIFY(QDir(eleves.path()).mkpath(u"Journal/Fanny.csv"_qs));
    QVERIFY(QDir(eleves.dataFolder()).mkpath(u"Sous-dossier"_qs));
    eleves.rawResults("Gu\xe9rin", kNewPlayer);
}

// Its class table as CSV.
inline const QByteArray kClassCsv =
    "\xc3\xa9l\xc3\xa8ve;niveau;s\xc3\xa9ries;derni\xc3\xa8re s\xc3\xa9rie;dernier score;"
    "meilleur score;moyenne des 5 derni\xc3\xa8res;remarque;s\xc3\xa9ries cette semaine;"
    "minutes cette semaine;tendance\r\n"
    "Anna;3;4;2026-03-09;0;25;14,8;;0;0;\r\n"
    "Bruno;1;0;;;;;;0;0;\r\n"
    "\"Chlo\xc3\xa9 \"\"la grande\"\"; CP\";8;6;;26;26;24,0;;0;0;\r\n"
    "Denis;;0;;;;;ligne 2 illisible : \xc2\xab abc \xc2\xbb n'est pas un nombre;0;0;\r\n"
    "Emma;12;2;2026-03-10;8;30;19,0;1 ligne du fichier de r\xc3\xa9sultats ignor\xc3\xa9"
    "e, 3 lignes du journal ignor\xc3\xa9"
    "es;0;0;\r\n"
    "Fanny;2;0;;;;;journal illisible : acc\xc3\xa8s refus\xc3\xa9;0;0;\r\n"
    "Gu\xef\xbf\xbdrin;;;;;;;nom de fichier qui n'est pas en UTF-8 : fichier non lu;;;\r\n";

// A series of the journal started at start, at level: right answers of 5, then the lines given.
inline QByteArray journalSeriesText(const char* start, int level, int right,
                                    const QByteArray& more = {}) {
    QByteArray lines;
    for (int i = 0; i < right; ++i)
        lines += journalText(start, start, level, 5, "5", 1000);
    return lines + more;
}

// A class with the cases that the pupils' page must get right: Léa lowered her level after a
// series, has a damaged results line, read 9 as 10, left a question unanswered at the bell and
// scored 0 in her last series; "=2+3" passed level 12 and has a cut journal line; four names
// for searches without accents.
inline void writeTrickyClass(ElevesFolder& eleves) {
    eleves.results(u"Léa"_qs, recorded(3, {"Niveau 3 : 22 points.", "Niveau 2 : 8 points.",
                                           "Niveau 2 : 15 poi", "Niveau 2 : 21 points."}));
    const char* fifth = "2026-03-05 09:00:00";
    const char* sixth = "2026-03-06 09:00:00";
    eleves.journal(u"Léa"_qs,
                   kJournalHead + journalSeriesText("2026-03-02 09:00:00", 3, 22) +
                       journalSeriesText("2026-03-03 09:00:00", 3, 8) +
                       journalSeriesText("2026-03-04 09:00:00", 2, 15) +
                       journalSeriesText(fifth, 2, 17,
                                         journalText(fifth, fifth, 2, 13, "13", 2000) +
                                             journalText(fifth, fifth, 2, 13, "31", 2000) +
                                             journalText(fifth, fifth, 2, 13, "13", 2300) +
                                             journalText(fifth, fifth, 2, 9, "10", 2000) +
                                             journalText(fifth, fifth, 2, 13, "13", 3000) +
                                             journalText(fifth, fifth, 2, 13, "31", 2000) +
                                             journalText(fifth, fifth, 2, 13, "13", 2500) +
                                             journalText(fifth, fifth, 2, 13, "", 0)) +
                       journalText(sixth, sixth, 3, 47, "74", 4000) +
                       journalText(sixth, sixth, 3, 20, "", 0));
    eleves.results(u"=2+3"_qs, recorded(13, {"Niveau 12 : 24 points.", "Niveau 12 : 25 points."}));
    eleves.journal(u"=2+3"_qs, kJournalHead + journalSeriesText("2026-03-09 09:00:00", 12, 23) +
                                   "2026-03-09 09:01:00;2026-03-09 09:0#\n" +
                                   journalSeriesText("2026-03-10 09:00:00", 12, 25));
    for (const QString& name : {u"Élodie"_qs, u"Éloi"_qs, u"émile"_qs, u"Noé"_qs})
        eleves.results(name, kNewPlayer);
}

// Its class table as CSV.
inline const QByteArray kTrickyCsv =
    "\xc3\xa9l\xc3\xa8ve;niveau;s\xc3\xa9ries;derni\xc3\xa8re s\xc3\xa9rie;dernier score;"
    "meilleur score;moyenne des 5 derni\xc3\xa8res;remarque;s\xc3\xa9ries cette semaine;"
    "minutes cette semaine;tendance\r\n"
    "'=2+3;13;2;2026-03-10;25;25;24,5;1 ligne du journal ignor\xc3\xa9"
    "e;0;0;\r\n"
    "\xc3\x89lodie;1;0;;;;;;0;0;\r\n"
    "\xc3\x89loi;1;0;;;;;;0;0;\r\n"
    "\xc3\xa9mile;1;0;;;;;;0;0;\r\n"
    "L\xc3\xa9"
    "a;3;5;2026-03-06;0;22;13,2;1 ligne du fichier de r\xc3\xa9sultats ignor\xc3\xa9"
    "e;0;0;\r\n"
    "No\xc3\xa9;1;0;;;;;;0;0;\r\n";
