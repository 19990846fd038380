// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The file's lines, from 0: a label, the level, the heading "Tes résultats :", then one summary
// line per series. A series recorded keeps the lines from the heading on.
inline constexpr qsizetype kLevelLine = 1;
inline constexpr qsizetype kHeadingLine = 2;
inline constexpr qsizetype kFirstSeriesLine = kHeadingLine + 1;

// The file as read: every line as its bytes, kept whole so that a rewrite gives back
// what was read even where it is not valid UTF-8, and the level that line 2 holds.
struct ResultsFile {
    QList<QByteArray> lines;
    int level = 0;
};

// Splits at LF, CR or CR LF; a last line without a line end counts like any other.
QList<QByteArray> splitLines(const QByteArray& bytes);

// Line 2's level: leading blanks and a sign allowed, nothing after the digits, 32 bits.
// Throws AppError("\"<text>\" is an invalid integer").
int parseLevel(const QString& text);

// Reads and checks a results file; throws AppError on a read or conversion error.
ResultsFile readResultsFile(const QString& path);

// The same from the file's bytes; throws AppError on a conversion error.
ResultsFile resultsOf(const QByteArray& bytes);

// The form written at registration.
QByteArray newPlayerForm(const QString& levelText);

// The form written after a series: the history is the list's items from the heading on
// (kHeadingLine).
QByteArray recordedForm(int level, const QList<QByteArray>& history, const QString& resultLine);

// Replaces the file whole, or leaves the old one untouched; throws AppError with
// "File not found", "Access denied" or "Disk Full".
void writeWhole(const QString& path, const QByteArray& bytes);
