/*
 * Reads a player's results file into lines and a level, builds the bytes of its two layouts, and
 * writes bytes to disk. Both layouts put the level on the second line, which is where
 * readResultsFile() looks, so that position must stay the same in all three functions. Failures
 * are thrown as AppError.
 */
#include "players/resultsfile.h"

#include "players/errors.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <limits>

namespace {
const QByteArray kNewLabel = "Niveau atteint";
const QByteArray kRecordedLabel = "Niveau atteint :";
const QByteArray kHeading = "Tes r\xc3\xa9sultats :";

AppError invalidInteger(const QString& text) {
    return AppError(u'"' + text + QStringLiteral("\" is an invalid integer"));
}

// Whether the folder that would hold path is there at all.
bool folderExists(const QString& path) {
    return QFileInfo(QFileInfo(path).absolutePath()).isDir();
}
} // namespace

// LF, CR and the pair CR LF each end one line, so "a\r\n\nb" gives "a", "" and "b". A final line
// end adds no empty line, and empty input gives no lines.
QList<QByteArray> splitLines(const QByteArray& bytes) {
    QList<QByteArray> lines;
    qsizetype start = 0;
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char c = bytes[i];
        if (c != '\n' && c != '\r')
            continue;
        lines.append(bytes.mid(start, i - start));
        if (c == '\r' && i + 1 < size && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        lines.append(bytes.mid(start));
    return lines;
}

// Accepts leading spaces or tabs, one sign and at least one digit; "7 " throws because nothing may
// follow the digits.
int parseLevel(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    if (i == text.size())
        throw invalidInteger(text);
    qint64 value = 0;
    // The digits are summed as a positive number, so the negative limit is one higher:
    // "-2147483648" passes and "2147483648" throws.
    const qint64 limit = negative ? -qint64{std::numeric_limits<int>::min()}
                                  : qint64{std::numeric_limits<int>::max()};
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            throw invalidInteger(text);
        value = value * 10 + (c - u'0');
        // Testing after each digit keeps value small before the next multiplication, so a long run
        // of digits cannot overflow qint64.
        if (value > limit)
            throw invalidInteger(text);
    }
    return static_cast<int>(negative ? -value : value);
}

ResultsFile readResultsFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(file.exists() ? kAccessDenied : kFileNotFound);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw AppError(kAccessDenied);
    ResultsFile results;
    results.lines = splitLines(bytes);
    // value(1) gives an empty array when there is no second line, and parseLevel() turns that into
    // an invalid integer error.
    results.level = parseLevel(QString::fromUtf8(results.lines.value(1)));
    return results;
}

QByteArray newPlayerForm(const QString& levelText) {
    return kNewLabel + '\n' + levelText.toUtf8() + '\n' + kHeading + '\n';
}

// The result line goes last without a line end; splitLines() still returns it as a line.
QByteArray recordedForm(int level, const QList<QByteArray>& history, const QString& resultLine) {
    QByteArray bytes = kRecordedLabel + '\n' + QByteArray::number(level) + '\n';
    for (const QByteArray& line : history)
        bytes += line + '\n';
    return bytes + resultLine.toUtf8();
}

void writeWhole(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw AppError(folderExists(path) ? kAccessDenied : kFileNotFound);
    // QSaveFile::commit() alone reports a short write on a full disk as success. Once the
    // file is open, a shortfall means no room: a flush that wrote only part of the buffer
    // says WriteError, not ResourceError, so the error code cannot tell.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        // After cancelWriting(), commit() discards the temporary file and leaves what was at path
        // untouched.
        file.cancelWriting();
        file.commit();
        throw AppError(kDiskFull);
    }
    if (!file.commit())
        throw AppError(file.error() == QFileDevice::ResourceError ? kDiskFull : kAccessDenied);
}
