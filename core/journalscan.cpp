#include "core/journalscan.h"

#include "core/errors.h"
#include "core/journal.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

namespace {
constexpr qsizetype kStampSize = 19;  // "AAAA-MM-JJ HH:MM:SS"
constexpr qsizetype kDaySize = 10;    // "AAAA-MM-JJ"
constexpr qsizetype kMinuteSize = 17; // "AAAA-MM-JJ HH:MM:"

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

int digitsAt(const char* p, int count) {
    int value = 0;
    for (int i = 0; i < count; ++i)
        value = value * 10 + (p[i] - '0');
    return value;
}

bool skip(const char*& p, const char* end, char c) {
    if (p == end || *p != c)
        return false;
    ++p;
    return true;
}

// Moves p past a decimal integer as the program writes one: an optional minus, digits without
// a leading zero, within 32 bits. False when there is none.
[[gnu::always_inline]] inline bool skipInteger(const char*& p, const char* end,
                                               bool negativeAllowed) {
    const bool negative = p < end && *p == '-';
    if (negative && !negativeAllowed)
        return false;
    const char* const digits = negative ? p + 1 : p;
    const char* q = digits;
    qint64 value = 0;
    while (q < end && isDigit(*q) && q - digits <= 10)
        value = value * 10 + (*q++ - '0');
    const qsizetype count = q - digits;
    if (count == 0 || count > 10 || (count > 1 && *digits == '0') || (negative && value == 0) ||
        (negative ? -value < std::numeric_limits<int>::min()
                  : value > std::numeric_limits<int>::max()))
        return false;
    p = q;
    return true;
}

// Checks lines one after the other. The lines of a series share their series' stamp and
// mostly their day: a stamp equal to the last one found valid is not checked again, and a day
// is checked against the calendar only when it differs from the last one found valid.
class LineChecker {
public:
    // Moves p past one line and its LF; false when the line is not well formed or has no LF.
    // Gives the line's series' stamp when it is well formed.
    bool takeEntry(const char*& p, const char* end, QByteArrayView& series) {
        const char* const line = p;
        if (readFields(p, end) && atLineEnd(p, end)) {
            p += *p == '\r' ? 2 : 1;
            series = QByteArrayView(line + kStampSize + 1, kStampSize);
            return true;
        }
        const void* const lineEnd = std::memchr(p, '\n', end - p);
        p = lineEnd ? static_cast<const char*>(lineEnd) + 1 : end;
        return false;
    }

private:
    // The stamp of an answer: answers come seconds apart, so most share all but the seconds
    // with the one before.
    bool isAnswerStamp(const char* p) {
        if (std::memcmp(p, checkedMinute, kMinuteSize) != 0) {
            if (!isStamp(p))
                return false;
            std::memcpy(checkedMinute, p, kMinuteSize);
            return true;
        }
        return isDigit(p[kMinuteSize]) && isDigit(p[kMinuteSize + 1]) &&
               digitsAt(p + kMinuteSize, 2) <= 59;
    }

    static bool atLineEnd(const char* p, const char* end) {
        return p < end && (*p == '\n' || (*p == '\r' && p + 1 < end && p[1] == '\n'));
    }

    // Moves p over the seven fields of a well-formed line, up to its line end; false where they
    // are not. Neither stamp holds an LF, so the checks of their bytes stay within the line.
    bool readFields(const char*& p, const char* end) {
        if (end - p < 2 * kStampSize + 2 || p[kStampSize] != ';' || p[2 * kStampSize + 1] != ';' ||
            !isAnswerStamp(p))
            return false;
        const char* const seriesStamp = p + kStampSize + 1;
        const bool sameSeries =
            seriesChecked && std::memcmp(seriesStamp, checkedSeries, kStampSize) == 0;
        if (!sameSeries && !isStamp(seriesStamp))
            return false;
        p += 2 * kStampSize + 2;
        if (!skipInteger(p, end, true) || !skip(p, end, ';') || !skipInteger(p, end, false) ||
            !skip(p, end, ';'))
            return false;
        const char* const answer = p;
        while (p < end && isDigit(*p))
            ++p;
        const bool typed = p > answer;
        if (!skip(p, end, ';') || p == end || (*p != '0' && *p != '1'))
            return false;
        const bool right = *p++ == '1';
        if (!skip(p, end, ';'))
            return false;
        if (!(atLineEnd(p, end) ? !typed && !right : skipInteger(p, end, false)))
            return false;
        if (!sameSeries)
            std::memcpy(checkedSeries, seriesStamp, kStampSize);
        seriesChecked = true;
        return true;
    }

    // "AAAA-MM-JJ HH:MM:SS" at p, naming a real day and time.
    bool isStamp(const char* p) {
        static constexpr char kShape[] = "dddd-dd-dd dd:dd:dd";
        bool wrong = false; // no early exit: the loop unrolls into straight code
        for (qsizetype i = 0; i < kStampSize; ++i) {
            const unsigned char c = p[i];
            wrong |= kShape[i] == 'd' ? c - unsigned('0') > 9 : c != kShape[i];
        }
        if (wrong || digitsAt(p + 11, 2) > 23 || digitsAt(p + 14, 2) > 59 ||
            digitsAt(p + 17, 2) > 59)
            return false;
        if (std::memcmp(p, checkedDay, kDaySize) == 0)
            return true;
        if (!QDate::isValid(digitsAt(p, 4), digitsAt(p + 5, 2), digitsAt(p + 8, 2)))
            return false;
        std::memcpy(checkedDay, p, kDaySize);
        return true;
    }

    char checkedDay[kDaySize] = {};
    char checkedMinute[kMinuteSize] = {}; // "AAAA-MM-JJ HH:MM:" of a valid stamp
    char checkedSeries[kStampSize] = {};
    bool seriesChecked = false;
};

// The day of a stamp already checked.
QDate stampDay(QByteArrayView stamp) {
    const char* p = stamp.data();
    return QDate(digitsAt(p, 4), digitsAt(p + 5, 2), digitsAt(p + 8, 2));
}
} // namespace

JournalGlance glanceAtJournal(QByteArrayView bytes) {
    static constexpr QByteArrayView kByteOrderMark = "\xef\xbb\xbf";
    JournalGlance glance;
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    // The header, when the first line is one.
    if (const void* found = std::memchr(p, '\n', bytes.size())) {
        QByteArrayView first(p, static_cast<const char*>(found));
        if (first.endsWith('\r'))
            first.chop(1);
        if (first.startsWith(kByteOrderMark))
            first = first.sliced(kByteOrderMark.size());
        if (first == kJournalHeader)
            p = static_cast<const char*>(found) + 1;
    }
    LineChecker checker;
    QByteArrayView lastSeries; // its day is made once, at the end
    while (p < end) {
        if (!checker.takeEntry(p, end, lastSeries))
            ++glance.skipped;
    }
    if (!lastSeries.isEmpty())
        glance.lastSeries = stampDay(lastSeries);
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
