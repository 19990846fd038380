// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "journal.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <optional>

// The teacher's files under "Eleves/Suivi/" (niveaux.csv, groupes.csv, mots.csv, classe.conf):
// lines of ';' fields appended whole, a field holding ';', '"' or a line end quoted as a
// spreadsheet does.

QByteArray quotedField(const QByteArray& field);
// A line's fields, a quoted one unquoted; none when a quote is left open.
std::optional<QList<QByteArray>> lineFields(QByteArrayView line);
// "AAAA-MM-JJ HH:MM:SS"; none when it is not one.
std::optional<JournalStamp> stampField(const QByteArray& text);
// The file's lines, a CR before the LF left out; a last line without its LF was cut by a kill
// and is no line.
QList<QByteArrayView> wholeLines(QByteArrayView bytes);
// Each whole line that parse reads (it gives a std::optional<T>), in file order.
template <typename T, typename Parse> QList<T> readWholeLines(QByteArrayView bytes, Parse parse) {
    QList<T> read;
    for (const QByteArrayView line : wholeLines(bytes)) {
        if (const std::optional<T> item = parse(line))
            read.append(*item);
    }
    return read;
}
// Appends the lines (each with its LF), creating the file (and its folder) with the header when
// missing; a line cut by a kill is closed first and marked. Written whole or the file is put
// back as it was. Throws AppError as AppendedFile does.
void appendNoteLines(const QString& path, QByteArrayView header, const QByteArray& lines);
// At most that many characters, never half of a pair of surrogates.
QString cutToChars(QString text, qsizetype chars);
