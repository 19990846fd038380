#include "core/journalscan.h"

#include "core/errors.h"
#include "core/journal.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>

namespace {
constexpr int kFields = 7;
constexpr qsizetype kStampSize = 19; // "AAAA-MM-JJ HH:MM:SS"
constexpr qsizetype kMaxDigits = 9;  // what an int holds whatever the digits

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

bool isNumber(QByteArrayView text) {
    return !text.isEmpty() && text.size() <= kMaxDigits && std::ranges::all_of(text, isDigit);
}

bool isNumberOrEmpty(QByteArrayView text) {
    return text.isEmpty() || isNumber(text);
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
    const bool ok = isNumber(f[2]) && isNumber(f[3]) && isNumberOrEmpty(f[4]) &&
                    (f[5] == "0" || f[5] == "1") && isNumberOrEmpty(f[6]);
    return ok ? stampDate(f[1]) : QDate();
}
} // namespace

bool isJournalLine(QByteArrayView line) {
    return seriesDay(line).isValid();
}

JournalGlance glanceAtJournal(QByteArrayView bytes) {
    JournalGlance glance;
    qsizetype start = 0;
    bool header = true;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        const QByteArrayView line = bytes.sliced(start, end - start);
        start = end + 1;
        if (header) {
            header = false;
            if (line == kJournalHeader)
                continue;
        }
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
