// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "journal.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>

// The teacher's words for a pupil's parents, one line each in "Eleves/Suivi/mots.csv": when,
// who, what. Appended as the level notes are, never rewritten: the last line of a pupil holds
// her word, an empty one takes it back.
struct TeacherWord {
    JournalStamp at;
    QString pupil;
    QString text; // plain text; its line breaks are kept
    bool operator==(const TeacherWord&) const = default;
};

inline constexpr QByteArrayView kTeacherWordsHeader = "date;\xc3\xa9l\xc3\xa8ve;mot";
// A word holds in the parents' page's frame.
inline constexpr qsizetype kMostWordChars = 500;

// "./Eleves/Suivi/mots.csv" beside the data folder "./Eleves/KAZOU/".
QString teacherWordsPath(const QString& dataFolder);

// A word as kept: its line breaks as "\n", at most kMostWordChars characters, the ends trimmed.
QString wordText(const QString& text);

// One line, with its LF: a line break of a name or a word is written "\n" and a backslash "\\",
// so that every word is one line of the file.
QByteArray teacherWordLine(const TeacherWord& word);

// The words in file order; the header, a line cut by a kill and any line that does not read are
// left out.
QList<TeacherWord> parseTeacherWords(QByteArrayView bytes);

// Each pupil's last word, the pupils whose last word is empty left out.
QHash<QString, QString> lastWords(const QList<TeacherWord>& words);

// Never throws: the words are a help, and a file that cannot be read holds none.
QHash<QString, QString> readLastWords(const QString& path);

// Appends the word, creating the file (and its folder) with the header when missing; written
// whole or not at all. Throws AppError ("File not found", "Access denied", "Disk Full"); a link
// or anything but a regular file in the file's place is refused.
void appendTeacherWord(const QString& path, const TeacherWord& word);
