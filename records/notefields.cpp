// SPDX-License-Identifier: GPL-3.0-or-later
#include "notefields.h"

#include "appendedfile.h"
#include "ioerror.h"

#include <QDateTime>

QByteArray quotedField(const QByteArray& field) {
    // A field without any of these characters is written bare.
    if (!field.contains(';') && !field.contains('"') && !field.contains('\n') &&
        !field.contains('\r'))
        return field;
    QByteArray text = field;
    // Inner quotes are doubled so that lineFields can tell them from the closing one: a"b becomes
    // "a""b".
    return '"' + text.replace('"', "\"\"") + '"';
}

std::optional<QList<QByteArray>> lineFields(QByteArrayView line) {
    // Starts with one empty field, so an empty line gives one field and "a;" gives two.
    QList<QByteArray> fields(1);
    bool inQuotes = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // Tested before the plain quote below, or a doubled quote would close the field and open
        // it again, losing the character. In "a""b";c the pair adds one quote and the result is
        // a"b and c.
        if (inQuotes && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
            fields.last().append('"');
            ++i;
        } else if (c == '"') {
            // A quote switches the state wherever it stands, even in the middle of a field; the
            // quote itself is not kept.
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

std::optional<JournalStamp> stampField(const QByteArray& text) {
    if (text.size() != JournalStamp::kTextSize)
        return std::nullopt;
    const QDateTime time =
        QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The text must also be a real date and time: 2023-02-30 has the right length and is refused.
    if (!time.isValid())
        return std::nullopt;
    return JournalStamp::fromDateTime(time.date(), time.time().hour(), time.time().minute(),
                                      time.time().second());
}

// The views point into bytes, which must outlive the list.
QList<QByteArrayView> wholeLines(QByteArrayView bytes) {
    QList<QByteArrayView> lines;
    qsizetype start = 0;
    for (qsizetype end = bytes.indexOf('\n'); end >= 0; end = bytes.indexOf('\n', start)) {
        QByteArrayView line = bytes.sliced(start, end - start);
        if (line.endsWith('\r'))
            line.chop(1);
        // An empty line is kept as an empty view; the callers' parsers decide what to do with it.
        lines.append(line);
        start = end + 1;
    }
    return lines;
}

void appendNoteLines(const QString& path, QByteArrayView header, const QByteArray& lines) {
    const AppendedFile file(path);
    // The opening and the lines go in one append, so a single rollBack undoes both. The error is
    // held in a variable, so it is still there to throw after the rollback.
    if (const int error = file.append(file.opening(header) + lines); error != 0) {
        file.rollBack();
        throw writeError(error, path);
    }
}

QString cutToChars(QString text, qsizetype chars) {
    if (text.size() > chars) {
        text.truncate(chars);
        // A high surrogate at the end has just lost its low half: cutting to 4 units inside a pair
        // leaves 3.
        if (text.back().isHighSurrogate())
            text.chop(1);
    }
    return text;
}
