// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The data folder, the results files and the journals as the tests write and read them, byte
// for byte; with Qt Core only, so that the end-to-end programs, which drive the window from
// outside, can use it too.

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QtTest>

// ---- Results files, byte for byte

inline const QByteArray kHeading = "Tes r\xc3\xa9sultats :";

// A file as registration writes it, with `level` on line 2.
inline QByteArray registered(int level = 1) {
    return "Niveau atteint\n" + QByteArray::number(level) + '\n' + kHeading + '\n';
}

inline const QByteArray kNewPlayer = registered();

// A file as a recording writes it: the level, the heading, then the result lines.
inline QByteArray recorded(int level, const QList<QByteArray>& results) {
    QByteArray bytes = "Niveau atteint :\n" + QByteArray::number(level) + '\n' + kHeading;
    for (const QByteArray& line : results)
        bytes += '\n' + line;
    return bytes;
}

// ---- Journals, byte for byte

// The first line of every pupil's journal.
inline const QByteArray kJournalHead =
    "date;s\xc3\xa9rie;niveau;nombre;r\xc3\xa9ponse;juste;temps_ms\n";

// A journal line: answered when answer is not empty.
inline QByteArray journalText(const QByteArray& date, const QByteArray& series, int level,
                              int number, const QByteArray& answer, int timeMs) {
    // Judged as the pupils' program does, on the text: "07" is no answer for 7.
    const bool right = answer == QByteArray::number(number);
    return date + ';' + series + ';' + QByteArray::number(level) + ';' +
           QByteArray::number(number) + ';' + answer + ';' + (right ? "1" : "0") + ';' +
           (answer.isEmpty() ? QByteArray() : QByteArray::number(timeMs)) + '\n';
}

// ---- Files and folders

// Where the program keeps, under its working folder, the pupils' results files and journals.
inline QString dataFolderIn(const QString& workingFolder) {
    return workingFolder + QStringLiteral("/Eleves/KAZOU");
}
inline QString journalFileIn(const QString& workingFolder, const QString& pupil) {
    return workingFolder + QStringLiteral("/Eleves/Journal/") + pupil + QStringLiteral(".csv");
}

// Where a program that plays for a pupil says so, beside the results files.
inline QString presenceFileIn(const QString& workingFolder, const QString& pupil) {
    return workingFolder + QStringLiteral("/Eleves/Presence/") + pupil;
}

// A presence line as another computer writes it.
inline QByteArray presenceBy(const QByteArray& computer, const QByteArray& takenAt) {
    return computer + ";4242;" + takenAt + '\n';
}

// Gives a file the modification time that a heartbeat at `time` would have left.
inline void setModified(const QString& path, const QDateTime& time) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::Append));
    QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
}

// Runs the test in a fresh empty working folder, as the program runs in its own.
class WorkingFolder {
public:
    WorkingFolder() : previous(QDir::currentPath()) { QDir::setCurrent(folder.path()); }
    ~WorkingFolder() { QDir::setCurrent(previous); }
    QString path() const { return folder.path(); }
    QString dataFolder() const { return dataFolderIn(folder.path()); }
    QString dataFile(const QString& name) const { return dataFolder() + u'/' + name; }
    void makeDataFolder() const { QVERIFY(QDir().mkpath(dataFolder())); }

private:
    QTemporaryDir folder;
    QString previous;
};

inline QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

inline void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
    QVERIFY(file.flush());
}

inline QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}
