// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QList>
#include <QString>

// A local date and time to the second, "AAAA-MM-JJ HH:MM:SS" in the journal. Kept as plain
// numbers: a class's journals hold millions of lines, and QDateTime's time-zone work per line
// would dominate reading them.
struct JournalStamp {
    static constexpr int kTextSize = 19; // "AAAA-MM-JJ HH:MM:SS"
    static constexpr qint64 kSecondsPerDay = 86400;
    static constexpr qint64 kUnixEpochJulianDay = 2440588; // 1970-01-01, as std::chrono counts

    qint64 seconds = 0; // seconds since the Julian day 0, local time, no time zone

    static JournalStamp fromDateTime(const QDate& date, int hour, int minute, int second);
    QDate date() const;
    qint64 julianDay() const { return seconds / kSecondsPerDay; }
    QByteArray text() const; // "AAAA-MM-JJ HH:MM:SS"
    auto operator<=>(const JournalStamp&) const = default;
};

// One question shown during a series.
struct JournalEntry {
    JournalStamp date;   // when the answer was validated (the series' end for an unanswered one)
    JournalStamp series; // when "Commencer" started the series: it names the series
    int level = 0;
    int number = 0;
    QByteArray answer; // as typed, "07" stays "07"; empty when unanswered
    bool right = false;
    int timeMs = -1; // from the question on screen to its validation; -1 when unanswered

    bool answered() const { return timeMs >= 0; }
    bool operator==(const JournalEntry&) const = default;
};

// A journal as read: its well-formed lines in file order, and how many others were skipped.
struct Journal {
    QList<JournalEntry> entries;
    int skipped = 0;
};

inline constexpr QByteArrayView kJournalHeader = "date;série;niveau;nombre;réponse;juste;temps_ms";

// "./Eleves/Journal/" beside the data folder "./Eleves/KAZOU/".
QString journalFolder(const QString& dataFolder);
QString journalPath(const QString& dataFolder, const QString& player);

// One line, with its LF.
QByteArray journalLine(const JournalEntry& entry);

// Parses a whole journal's bytes: the header, then one entry per line. A line without exactly
// seven fields or whose values do not parse is skipped and counted; so is a header that differs.
// Every line is written with its LF, so a last line without one was cut: skipped and counted.
// A CR before the LF, and a UTF-8 byte-order mark before the header, are allowed.
Journal parseJournal(QByteArrayView bytes);

// Reads a journal file; a missing file is an empty journal. Throws AppError as
// readRegularFile does.
Journal readJournal(const QString& path);

// Appends the entries to the file, creating it (and its folder) with the header when missing;
// starts on a new line when the file ends in a cut line, which it first marks as unreadable.
// Writes all the entries or none. A link or anything but a regular file in the journal's place
// is refused. Throws AppError ("File not found", "Access denied", "Disk Full"), in which case
// the caller keeps the entries for the next try. When the rollback of a failed try fails as
// well, *leftFrom keeps the file's size before it until an append succeeds: passed back with
// the same entries (and perhaps more after them), the lines found from there are not written
// again.
void appendJournal(const QString& path, const QList<JournalEntry>& entries,
                   qint64* leftFrom = nullptr);
