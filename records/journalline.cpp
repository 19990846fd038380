// SPDX-License-Identifier: GPL-3.0-or-later
#include "journalline.h"

#include "regularfile.h"

#include <QtEndian>
#include <chrono>
#include <cstring>
#include <limits>
#include <optional>

namespace {
constexpr qint64 kSecondsPerDay = JournalStamp::kSecondsPerDay;
constexpr qint64 kUnixEpochJulianDay = JournalStamp::kUnixEpochJulianDay;
constexpr int kStampSize = JournalStamp::kTextSize;

// The Julian day of a date of the proleptic Gregorian calendar, as QDate counts it, without
// its validity and time-zone work; none when the date does not exist.
std::optional<qint64> julianDay(int year, int month, int day) {
    const std::chrono::year_month_day date{std::chrono::year(year),
                                           std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
    if (!date.ok())
        return std::nullopt;
    return std::chrono::sys_days(date).time_since_epoch().count() + kUnixEpochJulianDay;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

int digitsAt(const char* p, int count) {
    int value = 0;
    for (int i = 0; i < count; ++i)
        value = value * 10 + (p[i] - '0');
    return value;
}

// Eight bytes of a stamp's shape, 'd' for a digit: what each byte is XORed with (a digit
// becomes 0 to 9, a right separator 0), then what is added so that the top bit of a byte is
// set exactly when it held something else.
struct StampWord {
    quint64 flip = 0;
    quint64 lift = 0;
};

constexpr StampWord stampWord(const char (&shape)[9]) {
    StampWord word;
    for (int i = 0; i < 8; ++i) {
        const bool digit = shape[i] == 'd';
        word.flip |= quint64(static_cast<unsigned char>(digit ? '0' : shape[i])) << (8 * i);
        word.lift |= quint64(digit ? 0x7f - 9 : 0x7f) << (8 * i);
    }
    return word;
}

bool fitsShape(const char* p, StampWord word) {
    quint64 bytes;
    std::memcpy(&bytes, p, sizeof bytes);
    qFromLittleEndian<quint64>(&bytes, 1, &bytes);
    bytes ^= word.flip;
    return (((bytes + word.lift) | bytes) & 0x8080808080808080) == 0;
}

constexpr int kDaySize = 10; // "AAAA-MM-JJ"

// The day last read in one column: the lines of a series share theirs, and its check and
// calendar work made most of a line's reading.
struct DayCache {
    char text[kDaySize] = {};
    qint64 start = -1; // its first second; -1 before any
};

// The first second of the day "AAAA-MM-JJ" at p, or -1 when it is no day.
qint64 dayStart(const char* p) {
    static constexpr StampWord kDate = stampWord("dddd-dd-");
    if (!fitsShape(p, kDate) || !isDigit(p[8]) || !isDigit(p[9]))
        return -1;
    const int year = digitsAt(p, 4);
    const std::optional<qint64> julian = julianDay(year, digitsAt(p + 5, 2), digitsAt(p + 8, 2));
    if (year < 1 || !julian)
        return -1;
    return *julian * kSecondsPerDay;
}

// Reads "AAAA-MM-JJ HH:MM:SS" at p, which has at least kStampSize bytes. The shape is checked
// eight bytes at a time: byte by byte, it took a third of the time of reading a journal.
bool parseStamp(const char* p, DayCache& cache, JournalStamp& stamp) {
    static constexpr StampWord kTime = stampWord(" dd:dd:d");
    if (!fitsShape(p + kDaySize, kTime) || !isDigit(p[kStampSize - 1]))
        return false;
    if (cache.start < 0 || std::memcmp(p, cache.text, kDaySize) != 0) {
        const qint64 start = dayStart(p);
        if (start < 0)
            return false;
        std::memcpy(cache.text, p, kDaySize);
        cache.start = start;
    }
    const int hour = digitsAt(p + 11, 2);
    const int minute = digitsAt(p + 14, 2);
    const int second = digitsAt(p + 17, 2);
    if (hour > 23 || minute > 59 || second > 59)
        return false;
    stamp.seconds = cache.start + hour * 3600 + minute * 60 + second;
    return true;
}

// The series' stamp last read: the lines of a series share it.
struct SeriesCache {
    char text[kStampSize] = {};
    JournalStamp stamp{-1}; // -1 before any
    DayCache day;
};

bool parseSeries(const char* p, SeriesCache& cache, JournalStamp& stamp) {
    if (cache.stamp.seconds < 0 || std::memcmp(p, cache.text, kStampSize) != 0) {
        if (!parseStamp(p, cache.day, cache.stamp))
            return false;
        std::memcpy(cache.text, p, kStampSize);
    }
    stamp = cache.stamp;
    return true;
}

// A decimal integer as the program writes one: an optional minus, then digits without a
// leading zero, within 32 bits. Moves p past it. Inlined: read three times a line, its calls
// took a tenth of a class's reading.
[[gnu::always_inline]] inline bool parseInt(const char*& p, const char* end, int& value) {
    const bool negative = p < end && *p == '-';
    const char* digits = negative ? p + 1 : p;
    // Eleven digits at most are read: already too many.
    const char* const stop = end - digits > 11 ? digits + 11 : end;
    const char* q = digits;
    qint64 magnitude = 0;
    while (q < stop && isDigit(*q)) {
        magnitude = magnitude * 10 + (*q - '0');
        ++q;
    }
    const qsizetype count = q - digits;
    if (count == 0 || count > 10 || (count > 1 && *digits == '0') || (negative && magnitude == 0))
        return false;
    const qint64 signedValue = negative ? -magnitude : magnitude;
    if (signedValue < std::numeric_limits<int>::min() ||
        signedValue > std::numeric_limits<int>::max())
        return false;
    value = static_cast<int>(signedValue);
    p = q;
    return true;
}

bool expect(const char*& p, const char* end, char c) {
    if (p == end || *p != c)
        return false;
    ++p;
    return true;
}

// The answers as typed, "0" to "999" with their leading zeros, each made once: a journal's
// millions of lines then share a handful of them instead of allocating one each.
class AnswerTexts {
public:
    QByteArray get(const char* digits, qsizetype size) {
        if (size > 3)
            return QByteArray(digits, size);
        static constexpr int kFirstOfSize[] = {0, 0, 10, 110};
        QByteArray& text = texts[kFirstOfSize[size] + digitsAt(digits, static_cast<int>(size))];
        if (text.isEmpty())
            text = QByteArray(digits, size);
        return text;
    }

private:
    QByteArray texts[1110];
};
} // namespace

// What reading one line leaves for the next.
struct JournalLines::State {
    DayCache dates;
    SeriesCache series;
    std::unique_ptr<AnswerTexts> answers; // made by the first line kept whole: a skim needs none
    QByteArrayView typedAnswer;           // of the line last read

    template <bool kKeepAnswer>
    const char* readFields(const char* p, const char* end, JournalEntry& entry);
};

// The fields of the line at p, up to its line end; returns where they end, or null when they
// are not well formed. Read without first looking for the line's end, which took as long as
// reading its fields: no check takes a line end for part of a field, so a line's reading never
// runs into the next.
template <bool kKeepAnswer>
const char* JournalLines::State::readFields(const char* p, const char* end, JournalEntry& entry) {
    if (end - p < 2 * kStampSize + 2 || !parseStamp(p, dates, entry.date) || p[kStampSize] != ';' ||
        !parseSeries(p + kStampSize + 1, series, entry.series) || p[2 * kStampSize + 1] != ';')
        return nullptr;
    p += 2 * kStampSize + 2;
    if (!parseInt(p, end, entry.level) || !expect(p, end, ';'))
        return nullptr;
    if (!parseInt(p, end, entry.number) || entry.number < 0 || !expect(p, end, ';'))
        return nullptr;
    const char* answer = p;
    while (p < end && isDigit(*p))
        ++p;
    const bool typed = p > answer;
    if (kKeepAnswer && typed) {
        if (!answers)
            answers = std::make_unique<AnswerTexts>();
        entry.answer = answers->get(answer, p - answer);
    }
    typedAnswer = QByteArrayView(answer, p);
    if (!expect(p, end, ';') || p == end || (*p != '0' && *p != '1'))
        return nullptr;
    entry.right = *p++ == '1';
    if (!expect(p, end, ';'))
        return nullptr;
    if (p == end || *p == '\r' || *p == '\n') { // unanswered: nothing typed, nothing right
        entry.timeMs = -1;
        return !typed && !entry.right ? p : nullptr;
    }
    return parseInt(p, end, entry.timeMs) && entry.timeMs >= 0 ? p : nullptr;
}

namespace {
bool isHeader(QByteArrayView line) {
    if (line.startsWith(kByteOrderMark))
        line = line.sliced(kByteOrderMark.size());
    return line == kJournalHeader;
}

// The LF ending the line at p; null when there is none.
const char* lineEndAt(const char* p, const char* end) {
    return static_cast<const char*>(std::memchr(p, '\n', end - p));
}

// A line without its line end.
QByteArrayView fieldsOf(const char* p, const char* lineEnd) {
    return QByteArrayView(p, lineEnd > p && lineEnd[-1] == '\r' ? lineEnd - 1 : lineEnd);
}

// Past the line end at p, a LF or a CR and a LF; null when p holds none.
const char* pastLineEnd(const char* p, const char* end) {
    if (p < end && *p == '\r')
        ++p;
    return p < end && *p == '\n' ? p + 1 : nullptr;
}
} // namespace

JournalLines::JournalLines(QByteArrayView bytes)
    : p(bytes.data()), end(p + bytes.size()), state(std::make_unique<State>()) {
    if (p == end)
        return;
    if (const char* const lineEnd = lineEndAt(p, end); lineEnd && isHeader(fieldsOf(p, lineEnd)))
        p = lineEnd + 1;
}

JournalLines::~JournalLines() = default;

bool JournalLines::next(JournalEntry& entry) {
    return read<true>(entry);
}

bool JournalLines::skim(JournalEntry& entry) {
    return read<false>(entry);
}

QByteArrayView JournalLines::typed() const {
    return state->typedAnswer;
}

template <bool kKeepAnswer> bool JournalLines::read(JournalEntry& entry) {
    if (const char* const fieldsEnd = state->readFields<kKeepAnswer>(p, end, entry)) {
        if (const char* const next = pastLineEnd(fieldsEnd, end)) {
            p = next;
            return true;
        }
    }
    // Every line is written with its LF: one without was cut.
    const char* const lineEnd = lineEndAt(p, end);
    p = lineEnd ? lineEnd + 1 : end;
    return false;
}
