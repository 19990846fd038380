#include "core/journal.h"

#include "core/errors.h"
#include "core/ioerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {
constexpr qint64 kSecondsPerDay = 86400;
constexpr qint64 kUnixEpochJulianDay = 2440588;
constexpr int kStampSize = 19; // "AAAA-MM-JJ HH:MM:SS"

// Marks a line cut by a kill as unreadable before the next append starts a new line: a line
// cut inside its last number would otherwise read back as a whole line with a wrong value. No
// field of a well-formed line holds "#".
constexpr QByteArrayView kCutMark = "#\n";

// Proleptic Gregorian calendar, as QDate uses, without its time-zone and validity work
// (H. Hinnant's days_from_civil and civil_from_days).
qint64 julianDay(int year, int month, int day) {
    const int y = year - (month <= 2 ? 1 : 0);
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yearOfEra = y - era * 400;
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return qint64{era} * 146097 + dayOfEra - 719468 + kUnixEpochJulianDay;
}

struct Civil {
    int year;
    int month;
    int day;
};

Civil civilDate(qint64 julian) {
    const qint64 z = julian - kUnixEpochJulianDay + 719468;
    const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
    const int dayOfEra = static_cast<int>(z - era * 146097);
    const int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int monthIndex = (5 * dayOfYear + 2) / 153;
    const int day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
    const int month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    return {static_cast<int>(era * 400 + yearOfEra + (month <= 2 ? 1 : 0)), month, day};
}

int daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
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

void putDigits(char* p, int value, int count) {
    for (int i = count - 1; i >= 0; --i) {
        p[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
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
    const int month = digitsAt(p + 5, 2);
    const int day = digitsAt(p + 8, 2);
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month))
        return -1;
    return julianDay(year, month, day) * kSecondsPerDay;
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

// A decimal integer as the program writes one: an optional minus, then digits without a
// leading zero, within 32 bits. Moves p past it.
bool parseInt(const char*& p, const char* end, int& value) {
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

// What reading one line leaves for the next.
struct LineReader {
    DayCache dates;
    DayCache series;
    AnswerTexts answers;
};

// One line without its line end.
bool parseEntry(const char* p, const char* end, JournalEntry& entry, LineReader& reader) {
    if (end - p < 2 * kStampSize + 2 || !parseStamp(p, reader.dates, entry.date) ||
        p[kStampSize] != ';' || !parseStamp(p + kStampSize + 1, reader.series, entry.series) ||
        p[2 * kStampSize + 1] != ';')
        return false;
    p += 2 * kStampSize + 2;
    if (!parseInt(p, end, entry.level) || !expect(p, end, ';'))
        return false;
    if (!parseInt(p, end, entry.number) || entry.number < 0 || !expect(p, end, ';'))
        return false;
    const char* answer = p;
    while (p < end && isDigit(*p))
        ++p;
    if (p > answer)
        entry.answer = reader.answers.get(answer, p - answer);
    if (!expect(p, end, ';') || p == end || (*p != '0' && *p != '1'))
        return false;
    entry.right = *p++ == '1';
    if (!expect(p, end, ';'))
        return false;
    if (p == end) // unanswered: nothing typed, nothing right
        return entry.answer.isEmpty() && !entry.right;
    return parseInt(p, end, entry.timeMs) && entry.timeMs >= 0 && p == end;
}

bool isHeader(QByteArrayView line) {
    static constexpr QByteArrayView kByteOrderMark = "\xef\xbb\xbf";
    if (line.startsWith(kByteOrderMark))
        line = line.sliced(kByteOrderMark.size());
    return line == kJournalHeader;
}

// Writes all of bytes at the end of the file; false with errno set when it could not.
bool writeAll(int fd, QByteArrayView bytes) {
    while (!bytes.isEmpty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = ENOSPC;
            return false;
        }
        bytes = bytes.sliced(written);
    }
    return true;
}

// The file's descriptor, closed when it goes.
class OpenFile {
public:
    explicit OpenFile(const QString& path)
        : fd(::open(QFile::encodeName(path).constData(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC,
                    0666)) {}
    ~OpenFile() {
        if (fd >= 0)
            ::close(fd);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    const int fd;
};
} // namespace

JournalStamp JournalStamp::fromDateTime(const QDate& date, int hour, int minute, int second) {
    return {date.toJulianDay() * kSecondsPerDay + hour * 3600 + minute * 60 + second};
}

QDate JournalStamp::date() const {
    return QDate::fromJulianDay(seconds / kSecondsPerDay);
}

QByteArray JournalStamp::text() const {
    const Civil day = civilDate(seconds / kSecondsPerDay);
    const int time = static_cast<int>(seconds % kSecondsPerDay);
    QByteArray bytes("0000-00-00 00:00:00");
    char* p = bytes.data();
    putDigits(p, day.year, 4);
    putDigits(p + 5, day.month, 2);
    putDigits(p + 8, day.day, 2);
    putDigits(p + 11, time / 3600, 2);
    putDigits(p + 14, time / 60 % 60, 2);
    putDigits(p + 17, time % 60, 2);
    return bytes;
}

QString journalFolder(const QString& dataFolder) {
    QString folder = dataFolder;
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    const qsizetype slash = folder.lastIndexOf(u'/');
    const QString parent = slash < 0 ? QStringLiteral(".") : folder.left(qMax(slash, 1));
    return parent + (parent.endsWith(u'/') ? QString() : QStringLiteral("/")) +
           QStringLiteral("Journal/");
}

QString journalPath(const QString& dataFolder, const QString& player) {
    return journalFolder(dataFolder) + player + QStringLiteral(".csv");
}

QByteArray journalLine(const JournalEntry& entry) {
    QByteArray line;
    line.reserve(2 * kStampSize + 40 + entry.answer.size());
    line.append(entry.date.text())
        .append(';')
        .append(entry.series.text())
        .append(';')
        .append(QByteArray::number(entry.level))
        .append(';')
        .append(QByteArray::number(entry.number))
        .append(';')
        .append(entry.answer)
        .append(';')
        .append(entry.right ? '1' : '0')
        .append(';');
    if (entry.answered())
        line.append(QByteArray::number(entry.timeMs));
    return line.append('\n');
}

Journal parseJournal(QByteArrayView bytes) {
    Journal journal;
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    qsizetype lines = 0;
    for (const char* q = p; (q = static_cast<const char*>(std::memchr(q, '\n', end - q))); ++q)
        ++lines;
    journal.entries.reserve(lines);
    LineReader reader;
    bool first = true;
    while (p < end) {
        const char* const lineEnd = static_cast<const char*>(std::memchr(p, '\n', end - p));
        if (lineEnd == nullptr) { // every line is written with its LF: this one was cut
            ++journal.skipped;
            break;
        }
        const char* const fieldsEnd = lineEnd > p && lineEnd[-1] == '\r' ? lineEnd - 1 : lineEnd;
        if (!std::exchange(first, false) || !isHeader(QByteArrayView(p, fieldsEnd))) {
            // Parsed in place: a line is read once and never moved.
            JournalEntry& entry = journal.entries.emplace_back();
            if (!parseEntry(p, fieldsEnd, entry, reader)) {
                journal.entries.removeLast();
                ++journal.skipped;
            }
        }
        p = lineEnd + 1;
    }
    return journal;
}

Journal readJournal(const QString& path) {
    QFile file(path);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(kAccessDenied);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw AppError(kAccessDenied);
    return parseJournal(bytes);
}

void appendJournal(const QString& path, const QList<JournalEntry>& entries) {
    if (entries.isEmpty())
        return;
    QDir().mkpath(QFileInfo(path).absolutePath());
    OpenFile file(path);
    if (file.fd < 0)
        throw writeError(errno, path);
    struct stat status {};
    if (::fstat(file.fd, &status) != 0)
        throw writeError(errno, path);
    if (!S_ISREG(status.st_mode))
        throw AppError(kAccessDenied);
    const off_t before = status.st_size;

    QByteArray bytes;
    char last = '\n';
    if (before == 0)
        bytes.append(kJournalHeader).append('\n');
    else if (::pread(file.fd, &last, 1, before - 1) != 1)
        throw writeError(errno, path);
    if (last != '\n')
        bytes.append(kCutMark);
    for (const JournalEntry& entry : entries)
        bytes.append(journalLine(entry));

    // All or nothing: the caller keeps every entry for the next try, so a part written here
    // would come back twice. Synced before it counts as written, as a network folder may tell
    // of a full quota only then.
    if (!writeAll(file.fd, bytes) || ::fdatasync(file.fd) != 0) {
        const int error = errno;
        if (::ftruncate(file.fd, before) == 0)
            ::fdatasync(file.fd);
        throw writeError(error, path);
    }
}
