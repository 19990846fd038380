#include "core/journalscan.h"

#include "core/errors.h"
#include "core/journal.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <limits>
#include <utility>

namespace {
constexpr int kFields = 7;
constexpr qsizetype kStampSize = 19; // "AAAA-MM-JJ HH:MM:SS"

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The value of text[from, from + count), all digits.
int digitsAt(QByteArrayView text, qsizetype from, qsizetype count) {
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i)
        value = value * 10 + (text[i] - '0');
    return value;
}

// "AAAA-MM-JJ HH:MM:SS" naming a real day and time; its date when it does.
QDate stampDate(QByteArrayView text) {
    if (text.size() != kStampSize)
        return {};
    for (qsizetype i = 0; i < kStampSize; ++i) {
        const char c = text[i];
        const bool ok = i == 4 || i == 7     ? c == '-'
                        : i == 10            ? c == ' '
                        : i == 13 || i == 16 ? c == ':'
                                             : isDigit(c);
        if (!ok)
            return {};
    }
    if (digitsAt(text, 11, 2) > 23 || digitsAt(text, 14, 2) > 59 || digitsAt(text, 17, 2) > 59)
        return {};
    return QDate(digitsAt(text, 0, 4), digitsAt(text, 5, 2), digitsAt(text, 8, 2));
}

// A decimal integer as the program writes one: an optional minus, digits without a leading
// zero, within 32 bits.
bool isInteger(QByteArrayView text, bool negativeAllowed) {
    const bool negative = text.startsWith('-');
    const QByteArrayView digits = negative ? text.sliced(1) : text;
    if (digits.isEmpty() || digits.size() > 10 || (negative && !negativeAllowed) ||
        !std::ranges::all_of(digits, isDigit) || (digits.size() > 1 && digits[0] == '0') ||
        (negative && digits == "0"))
        return false;
    const qint64 value = digits.toLongLong();
    return negative ? -value >= std::numeric_limits<int>::min()
                    : value <= std::numeric_limits<int>::max();
}

// The line's seven fields; false when it has another count.
bool splitFields(QByteArrayView line, std::array<QByteArrayView, kFields>& fields) {
    int field = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= line.size(); ++i) {
        if (i < line.size() && line[i] != ';')
            continue;
        if (field == kFields)
            return false;
        fields[field++] = line.sliced(start, i - start);
        start = i + 1;
    }
    return field == kFields;
}

// The day of the line's series when the line is well formed, else a null date.
QDate seriesDay(QByteArrayView line) {
    std::array<QByteArrayView, kFields> f;
    if (!splitFields(line, f) || !stampDate(f[0]).isValid())
        return {};
    const bool right = f[5] == "1";
    const bool ok = isInteger(f[2], true) && isInteger(f[3], false) &&
                    std::ranges::all_of(f[4], isDigit) && (right || f[5] == "0") &&
                    (f[6].isEmpty() ? f[4].isEmpty() && !right : isInteger(f[6], false));
    return ok ? stampDate(f[1]) : QDate();
}
} // namespace

bool isJournalLine(QByteArrayView line) {
    return seriesDay(line.endsWith('\r') ? line.chopped(1) : line).isValid();
}

JournalGlance glanceAtJournal(QByteArrayView bytes) {
    static constexpr QByteArrayView kByteOrderMark = "\xef\xbb\xbf";
    JournalGlance glance;
    qsizetype start = 0;
    bool header = true;
    while (start < bytes.size()) {
        const qsizetype end = bytes.indexOf('\n', start);
        if (end < 0) { // every line is written with its LF: this one was cut
            ++glance.skipped;
            break;
        }
        QByteArrayView line = bytes.sliced(start, end - start);
        start = end + 1;
        if (line.endsWith('\r'))
            line.chop(1);
        if (std::exchange(header, false) &&
            (line.startsWith(kByteOrderMark) ? line.sliced(kByteOrderMark.size()) : line) ==
                kJournalHeader)
            continue;
        const QDate day = seriesDay(line);
        if (day.isValid())
            glance.lastSeries = day;
        else
            ++glance.skipped;
    }
    return glance;
}

JournalGlance glanceAtJournalFile(const QString& path) {
    QFile file(path);
    if (!file.exists())
        return {};
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly))
        throw AppError(kAccessDenied);
    // Mapped rather than copied: the pages are read where the system cache holds them.
    if (const qint64 size = file.size(); size > 0) {
        if (const uchar* mapped = file.map(0, size))
            return glanceAtJournal(QByteArrayView(mapped, size));
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw AppError(kAccessDenied);
    return glanceAtJournal(bytes);
}
