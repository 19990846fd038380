// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// What the teacher says of her class once, in "Eleves/Suivi/classe.conf": its name, hers and
// the school year, which head the printed pages. Plain text, one "clé=valeur" a line; the
// file never names a path, and nothing in it changes where anything is written.
struct ClassSettings {
    QString className;  // "CP de Mme Martin"
    QString teacher;    // "Mme Martin"
    QString schoolYear; // "2026-2027"
    bool isEmpty() const {
        return className.isEmpty() && teacher.isEmpty() && schoolYear.isEmpty();
    }
    bool operator==(const ClassSettings&) const = default;
};

inline constexpr qsizetype kMostClassTextChars = 80;
// A longer file is no file of ours: only its start is read.
inline constexpr qsizetype kMostClassSettingsBytes = 4096;

// "./Eleves/Suivi/classe.conf" beside the data folder "./Eleves/KAZOU/".
QString classSettingsPath(const QString& dataFolder);

// One line of text: control characters and runs of blanks become one space, the ends trimmed,
// at most kMostClassTextChars characters.
QString classText(const QString& text);

// "2026-2027": two years that follow each other.
bool isSchoolYear(const QString& text);

// The file's text, and back: unknown keys, broken lines and a school year that is none are left
// out; each value goes through classText.
QByteArray classSettingsText(const ClassSettings& settings);
ClassSettings parseClassSettings(QByteArrayView bytes);

// Never throws: a missing, unreadable or hostile file holds nothing.
ClassSettings readClassSettings(const QString& path);

// Replaces the file whole (its folder made), or leaves it as it was; a link in its place is
// refused, not followed. Throws AppError ("File not found", "Access denied", "Disk Full").
void writeClassSettings(const QString& path, const ClassSettings& settings);
