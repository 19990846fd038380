// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "journal.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// The teacher's changes of a pupil's level, one line each in "Eleves/Suivi/niveaux.csv": when,
// who, from which level to which. Appended as the journal is, never rewritten; the pupils'
// program never reads it.
struct LevelNote {
    JournalStamp at;
    QString pupil;
    int from = 0;
    int to = 0;
    bool operator==(const LevelNote&) const = default;
};

inline constexpr QByteArrayView kLevelNotesHeader = "date;\xc3\xa9l\xc3\xa8ve;de;\xc3\xa0";

// "./Eleves/Suivi/niveaux.csv" beside the data folder "./Eleves/KAZOU/".
QString levelNotesPath(const QString& dataFolder);

// One line, with its LF; a name holding ';', '"' or a line end is quoted as a spreadsheet does.
QByteArray levelNoteLine(const LevelNote& note);

// The notes in file order; the header, a line cut by a kill and any line that does not read are
// left out.
QList<LevelNote> parseLevelNotes(QByteArrayView bytes);
// A missing file holds none; throws AppError as readRegularFile does.
QList<LevelNote> readLevelNotes(const QString& path);

// Appends the note, creating the file (and its folder) with the header when missing; a line
// cut by a kill is closed first and marked, so that it reads as no note. The line is written
// whole or the file is put back as it was. Throws AppError ("File not found", "Access denied",
// "Disk Full"); a link or anything but a regular file in the file's place is refused.
void appendLevelNote(const QString& path, const LevelNote& note);
