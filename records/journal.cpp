// SPDX-License-Identifier: GPL-3.0-or-later
#include "journal.h"

#include "appendedfile.h"
#include "datafolder.h"
#include "errors.h"
#include "ioerror.h"
#include "journalline.h"
#include "posixcalls.h"
#include "regularfile.h"

#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <limits>
#include <utility>

namespace {
constexpr qint64 kUnixEpochJulianDay = JournalStamp::kUnixEpochJulianDay;
constexpr int kStampSize = JournalStamp::kTextSize;

// The cut mark (appendedfile.h) makes a line cut by a kill unreadable: no field of a
// well-formed line holds "#".

// The calendar day of a Julian day.
std::chrono::year_month_day civilDate(qint64 julian) {
    return std::chrono::sys_days(std::chrono::days(julian - kUnixEpochJulianDay));
}

void putDigits(char* p, int value, int count) {
    for (int i = count - 1; i >= 0; --i) {
        p[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
}

// How many of the lines, from the first, tries whose rollback failed left from `from` on: whole
// lines in order, between which only a header, cut lines and their marks may lie.
qsizetype linesLeftOver(int fd, off_t from, off_t size, const QList<QByteArray>& lines) {
    if (from < 0 || from >= size)
        return 0;
    QByteArray left(size - from, Qt::Uninitialized);
    if (::pread(fd, left.data(), left.size(), from) != left.size())
        return 0;
    QByteArrayView rest(left);
    qsizetype count = 0;
    while (count < lines.size()) {
        if (rest.startsWith(lines[count])) {
            rest = rest.sliced(lines[count++].size());
            continue;
        }
        const qsizetype end = rest.indexOf('\n');
        if (end < 0)
            break;
        const QByteArrayView line = rest.first(end);
        if (line != kJournalHeader && !line.endsWith('#'))
            break;
        rest = rest.sliced(end + 1);
    }
    return count;
}
} // namespace

JournalStamp JournalStamp::fromDateTime(const QDate& date, int hour, int minute, int second) {
    return {date.toJulianDay() * kSecondsPerDay + hour * 3600 + minute * 60 + second};
}

QDate JournalStamp::date() const {
    return QDate::fromJulianDay(seconds / kSecondsPerDay);
}

QByteArray JournalStamp::text() const {
    const std::chrono::year_month_day day = civilDate(seconds / kSecondsPerDay);
    const int time = static_cast<int>(seconds % kSecondsPerDay);
    QByteArray bytes("0000-00-00 00:00:00");
    char* p = bytes.data();
    putDigits(p, static_cast<int>(day.year()), 4);
    putDigits(p + 5, static_cast<int>(static_cast<unsigned>(day.month())), 2);
    putDigits(p + 8, static_cast<int>(static_cast<unsigned>(day.day())), 2);
    putDigits(p + 11, time / 3600, 2);
    putDigits(p + 14, time / 60 % 60, 2);
    putDigits(p + 17, time % 60, 2);
    return bytes;
}

QString journalFolder(const QString& dataFolder) {
    return folderBeside(dataFolder, kJournalFolderName);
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
    journal.entries.reserve(std::count(bytes.begin(), bytes.end(), '\n'));
    JournalLines lines(bytes);
    while (!lines.atEnd()) {
        // Read in place into its slot: a line is read once and never moved.
        if (!lines.next(journal.entries.emplace_back())) {
            journal.entries.removeLast();
            ++journal.skipped;
        }
    }
    return journal;
}

Journal readJournal(const QString& path) {
    const std::optional<QByteArray> bytes = readRegularFile(path);
    return bytes ? parseJournal(*bytes) : Journal{};
}

void appendJournal(const QString& path, const QList<JournalEntry>& entries, qint64* leftFrom) {
    if (entries.isEmpty())
        return;
    const AppendedFile file(path);
    const off_t before = file.sizeBefore();

    QList<QByteArray> lines;
    for (const JournalEntry& entry : entries)
        lines.append(journalLine(entry));
    const qsizetype landed =
        leftFrom ? linesLeftOver(file.descriptor(), *leftFrom, before, lines) : 0;
    if (landed == lines.size()) {
        if (::fdatasync(file.descriptor()) != 0)
            throw writeError(errno, path);
        *leftFrom = -1;
        return;
    }

    QByteArray bytes = file.opening(kJournalHeader);
    for (const QByteArray& line : lines.sliced(landed))
        bytes.append(line);

    // All or nothing: the caller keeps every entry for the next try, so a part written here
    // would come back twice; should the rollback fail as well, the caller keeps where it
    // began and the next try skips what it finds there.
    if (const int error = file.append(bytes); error != 0) {
        if (!file.rollBack() && leftFrom && *leftFrom < 0)
            *leftFrom = before;
        throw writeError(error, path);
    }
    if (leftFrom)
        *leftFrom = -1;
}
