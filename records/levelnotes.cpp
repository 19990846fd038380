// SPDX-License-Identifier: GPL-3.0-or-later
#include "levelnotes.h"

#include "datafolder.h"
#include "notefields.h"
#include "regularfile.h"

namespace {
const QString kLevelNotesName = QStringLiteral("niveaux.csv");
constexpr int kFields = 4;

// A decimal int, sign allowed; an empty field, letters or a value too large for int give none.
std::optional<int> levelOf(const QByteArray& text) {
    bool ok = false;
    const int level = text.toInt(&ok);
    return ok ? std::optional(level) : std::nullopt;
}

std::optional<LevelNote> noteOf(QByteArrayView line) {
    const auto fields = lineFields(line);
    // Checked before the at() calls below, which need all four fields to exist.
    if (!fields || fields->size() != kFields)
        return std::nullopt;
    // The header also has four fields, but it is dropped because "date" is no stamp.
    const auto at = stampField(fields->at(0));
    const auto from = levelOf(fields->at(2));
    const auto to = levelOf(fields->at(3));
    if (!at || !from || !to || fields->at(1).isEmpty())
        return std::nullopt;
    return LevelNote{*at, QString::fromUtf8(fields->at(1)), *from, *to};
}

} // namespace

QString levelNotesPath(const QString& dataFolder) {
    return folderBeside(dataFolder, kFollowUpFolderName) + kLevelNotesName;
}

QByteArray levelNoteLine(const LevelNote& note) {
    // Only the name can hold a separator, so it alone is quoted: a pupil "A;B" moved from 3 to 4
    // ends the line with ;"A;B";3;4. The closing LF is what makes wholeLines count the line when
    // it is read back.
    return note.at.text() + ';' + quotedField(note.pupil.toUtf8()) + ';' +
           QByteArray::number(note.from) + ';' + QByteArray::number(note.to) + '\n';
}

QList<LevelNote> parseLevelNotes(QByteArrayView bytes) {
    return readWholeLines<LevelNote>(bytes, noteOf);
}

QList<LevelNote> readLevelNotes(const QString& path) {
    const std::optional<QByteArray> bytes = readRegularFile(path);
    // No bytes means no file, which reads as an empty list and not as a fault.
    return bytes ? parseLevelNotes(*bytes) : QList<LevelNote>{};
}

void appendLevelNote(const QString& path, const LevelNote& note) {
    appendNoteLines(path, kLevelNotesHeader, levelNoteLine(note));
}
