// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "levels.h"
#include "playedseries.h"
#include "weekactivity.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <optional>

// One pupil's row of the class table, from the results file and the journal.
struct PupilRow {
    QString name;     // shown as plain text; a name that is not UTF-8 holds replacement marks
    QString fileName; // empty when the name cannot be given back to the file system
    bool readable = false;
    bool seriesRead = false; // the results file was read, its level line perhaps not
    int level = 0;
    QList<PlayedSeries> played; // every series, from the results file and the journal
    QList<int> scores;          // each series' score, oldest first
    QList<int> levels;          // the level each was played at
    QDate lastSeries;           // the day of the last series; null where unknown
    QString remark;             // empty, or why the row is incomplete
    RecentPlay recent;          // this week and the last series, whatever the period shown

    int seriesCount() const { return scores.size(); }
    // Mean of the last five scores (fewer when fewer), ten times over and rounded; none
    // without series.
    std::optional<int> recentMeanTenths() const;
    int bestScore() const;
    // What the teacher should see at once.
    bool atTopLevel() const;
    bool lastFiveAboveThreshold() const;
    bool idleSince(const QDate& today) const; // no series for two weeks or more
};

inline constexpr int kRecentSeries = 5;
inline constexpr int kIdleDays = 14;
// What lastFiveAboveThreshold means, in the teacher's words.
inline const QString kLastFiveStrongTip =
    QStringLiteral("les %1 dernières séries au-dessus de %2 points")
        .arg(kRecentSeries)
        .arg(kPromotionScore - 1);

// The columns, in the order of the table on screen and on paper.
enum class Column {
    Name,
    Level,
    Series,
    LastSeries,
    LastScore,
    BestScore,
    Mean,
    WeekSeries,
    WeekMinutes,
    Trend,
    Remark
};
inline constexpr int kColumns = static_cast<int>(Column::Remark) + 1;
// The CSV's order: this week's columns came last, so that the older ones keep their places.
inline constexpr std::array<Column, kColumns> kCsvColumns{
    Column::Name,       Column::Level,       Column::Series, Column::LastSeries,
    Column::LastScore,  Column::BestScore,   Column::Mean,   Column::Remark,
    Column::WeekSeries, Column::WeekMinutes, Column::Trend};
inline constexpr int columnIndex(Column column) {
    return static_cast<int>(column);
}
QString columnTitle(Column column);
QString cellText(const PupilRow& row, Column column);

// A field of the teacher's CSV, quoted where it must be; one that a spreadsheet would take for a
// formula starts with "'".
QByteArray csvText(const QString& text);

// The class table as the teacher's CSV: UTF-8, ";", CRLF, the header first. A field that a
// spreadsheet would take for a formula starts with "'".
QByteArray classCsv(const QList<PupilRow>& rows);
