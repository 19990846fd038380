// SPDX-License-Identifier: GPL-3.0-or-later
#include "levelnotes.h"

#include "appendedfile.h"
#include "datafolder.h"
#include "errors.h"
#include "ioerror.h"
#include "regularfile.h"

namespace {
const QString kLevelNotesName = QStringLiteral("niveaux.csv");
constexpr int kFields = 4;

QByteArray quoted(const QByteArray& field) {
    if (!field.contains(';') && !field.contains('"') && !field.contains('\n') &&
        !field.contains('\r'))
        return field;
    QByteArray text = field;
    return '"' + text.replace('"', "\"\"") + '"';
}

// A line's fields, a quoted one unquoted; none when a quote is left open.
std::optional<QList<QByteArray>> fieldsOf(QByteArrayView line) {
    QList<QByteArray> fields(1);
    bool inQuotes = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (inQuotes && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
            fields.last().append('"');
            ++i;
        } else if (c == '"') {
            inQuotes = !inQuotes;
        } else if (c == ';' && !inQuotes) {
            fields.append(QByteArray());
        } else {
            fields.last().append(c);
        }
    }
    if (inQuotes)
        return std::nullopt;
    return fields;
}

std::optional<JournalStamp> stampOf(const QByteArray& text) {
    if (text.size() != JournalStamp::kTextSize)
        return std::nullopt;
    const QDateTime time =
        QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!time.isValid())
        return std::nullopt;
    return JournalStamp::fromDateTime(time.date(), time.time().hour(), time.time().minute(),
                                      time.time().second());
}

std::optional<int> levelOf(const QByteArray& text) {
    bool ok = false;
    const int level = text.toInt(&ok);
    return ok ? std::optional(level) : std::nullopt;
}

std::optional<LevelNote> noteOf(QByteArrayView line) {
    const auto fields = fieldsOf(line);
    if (!fields || fields->size() != kFields)
        return std::nullopt;
    const auto at = stampOf(fields->at(0));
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
    return note.at.text() + ';' + quoted(note.pupil.toUtf8()) + ';' +
           QByteArray::number(note.from) + ';' + QByteArray::number(note.to) + '\n';
}

QList<LevelNote> parseLevelNotes(QByteArrayView bytes) {
    QList<LevelNote> notes;
    // Every line is written with its LF: a last line without one was cut.
    qsizetype start = 0;
    for (qsizetype end = bytes.indexOf('\n'); end >= 0; end = bytes.indexOf('\n', start)) {
        QByteArrayView line = bytes.sliced(start, end - start);
        if (line.endsWith('\r'))
            line.chop(1);
        if (const auto note = noteOf(line))
            notes.append(*note);
        start = end + 1;
    }
    return notes;
}

QList<LevelNote> readLevelNotes(const QString& path) {
    const std::optional<QByteArray> bytes = readRegularFile(path);
    return bytes ? parseLevelNotes(*bytes) : QList<LevelNote>{};
}

void appendLevelNote(const QString& path, const LevelNote& note) {
    const AppendedFile file(path);
    if (const int error = file.append(file.opening(kLevelNotesHeader) + levelNoteLine(note));
        error != 0) {
        file.rollBack();
        throw writeError(error, path);
    }
}
