// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacherwords.h"

#include "datafolder.h"
#include "errors.h"
#include "notefields.h"
#include "regularfile.h"

namespace {
const QString kTeacherWordsName = QStringLiteral("mots.csv");
constexpr int kFields = 3;

QByteArray escaped(const QString& text) {
    QByteArray bytes = text.toUtf8();
    // Backslashes are doubled first: done after the line breaks, this would double the backslash
    // of the "\n" just written, and the break would read back as a backslash and an "n".
    return bytes.replace('\\', "\\\\").replace('\r', "").replace('\n', "\\n");
}

QString unescaped(const QByteArray& field) {
    QByteArray bytes;
    bytes.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        // One pass from left to right, so that an escaped backslash followed by an "n" stays those
        // two characters and does not turn into a line break. A lone backslash at the end of the
        // field is kept as it is.
        if (field[i] == '\\' && i + 1 < field.size()) {
            bytes += field[i + 1] == 'n' ? '\n' : field[i + 1];
            ++i;
        } else {
            bytes += field[i];
        }
    }
    return QString::fromUtf8(bytes);
}

// The header is refused by the first test too, since it ends in "mot" without a quote.
std::optional<TeacherWord> wordOf(QByteArrayView line) {
    // The word is always quoted: a line that a kill cut ends in its mark, never in a quote.
    if (!line.endsWith('"'))
        return std::nullopt;
    const auto fields = lineFields(line);
    if (!fields || fields->size() != kFields)
        return std::nullopt;
    const auto at = stampField(fields->at(0));
    if (!at || fields->at(1).isEmpty())
        return std::nullopt;
    return TeacherWord{*at, unescaped(fields->at(1)), wordText(unescaped(fields->at(2)))};
}
} // namespace

QString teacherWordsPath(const QString& dataFolder) {
    return folderBeside(dataFolder, kFollowUpFolderName) + kTeacherWordsName;
}

QString wordText(const QString& text) {
    QString kept;
    for (const QChar c : text) {
        if (c == u'\n' || c == u'\t')
            kept += c == u'\t' ? u' ' : u'\n';
        else if (c.category() != QChar::Other_Control)
            kept += c;
    }
    // Trimmed before the cut, so that blanks at the start use up none of the characters allowed.
    return cutToChars(kept.trimmed(), kMostWordChars);
}

QByteArray teacherWordLine(const TeacherWord& word) {
    QByteArray text = escaped(wordText(word.text));
    // The word is quoted even when it needs no quotes, because wordOf() takes the closing quote as
    // the sign of a whole line.
    return word.at.text() + ';' + quotedField(escaped(word.pupil)) + ";\"" +
           text.replace('"', "\"\"") + "\"\n";
}

QList<TeacherWord> parseTeacherWords(QByteArrayView bytes) {
    return readWholeLines<TeacherWord>(bytes, wordOf);
}

QHash<QString, QString> lastWords(const QList<TeacherWord>& words) {
    QHash<QString, QString> last;
    // The order of the lines decides, not their stamps: a word, then an empty one, leaves the
    // pupil out; a further word brings him back.
    for (const TeacherWord& word : words) {
        if (word.text.isEmpty())
            last.remove(word.pupil);
        else
            last.insert(word.pupil, word.text);
    }
    return last;
}

QHash<QString, QString> readLastWords(const QString& path) {
    try {
        const std::optional<QByteArray> bytes = readRegularFile(path);
        // No bytes, like an AppError, gives no words.
        return bytes ? lastWords(parseTeacherWords(*bytes)) : QHash<QString, QString>{};
    } catch (const AppError&) {
        return {};
    }
}

void appendTeacherWord(const QString& path, const TeacherWord& word) {
    appendNoteLines(path, kTeacherWordsHeader, teacherWordLine(word));
}
