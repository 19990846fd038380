// SPDX-License-Identifier: GPL-3.0-or-later
#include "notefields.h"

#include <QDateTime>

QByteArray quotedField(const QByteArray& field) {
    if (!field.contains(';') && !field.contains('"') && !field.contains('\n') &&
        !field.contains('\r'))
        return field;
    QByteArray text = field;
    return '"' + text.replace('"', "\"\"") + '"';
}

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

QString cutToChars(QString text, qsizetype chars) {
    if (text.size() > chars) {
        text.truncate(chars);
        if (text.back().isHighSurrogate())
            text.chop(1);
    }
    return text;
}
