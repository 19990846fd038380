// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "journal.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <optional>

// The fields of a line of the teacher's files in "Eleves/Suivi/", written as a spreadsheet
// writes them: ';' between them, a field holding ';', '"' or a line end quoted.

QByteArray quotedField(const QByteArray& field);

// A line's fields, a quoted one unquoted; none when a quote is left open.
std::optional<QList<QByteArray>> fieldsOf(QByteArrayView line);

// "AAAA-MM-JJ HH:MM:SS"; none for any other text.
std::optional<JournalStamp> stampOf(const QByteArray& text);

// Calls take on each line ended by an LF, its CR dropped: every line is written with its LF,
// so a last line without one was cut by a kill.
template <typename Take> void forEachWholeLine(QByteArrayView bytes, Take take) {
    qsizetype start = 0;
    for (qsizetype end = bytes.indexOf('\n'); end >= 0; end = bytes.indexOf('\n', start)) {
        QByteArrayView line = bytes.sliced(start, end - start);
        if (line.endsWith('\r'))
            line.chop(1);
        take(line);
        start = end + 1;
    }
}

// Each line that parse reads (it gives a std::optional<T>), in file order.
template <typename T, typename Parse> QList<T> readWholeLines(QByteArrayView bytes, Parse parse) {
    QList<T> read;
    forEachWholeLine(bytes, [&](QByteArrayView line) {
        if (const std::optional<T> item = parse(line))
            read.append(*item);
    });
    return read;
}

// At most that many characters, never half of a pair of surrogates.
QString cutToChars(QString text, qsizetype chars);
