// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "journal.h"
#include "playedseries.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// A span of days that the teacher's figures are computed on; a null end is open.
struct Period {
    QDate from;
    QDate to;

    bool whole() const { return from.isNull() && to.isNull(); }
    // Its first day after its last: no day belongs to it, and the teacher must be told.
    bool reversed() const { return from.isValid() && to.isValid() && from > to; }
    // A series without a day belongs to the whole time only.
    bool contains(const QDate& day) const;
    QString text() const; // "du 02/11/2026 au 15/11/2026", "depuis …", "jusqu'au …"
    bool operator==(const Period&) const = default;
};

// "la période est à l'envers : le 18/12/2026 est après le 02/11/2026".
QString reversedText(const Period& period);

enum class PeriodChoice { All, ThisWeek, ThisMonth, SinceSchoolStart };
// The period that a choice names on a given day; the week starts on Monday, the school year
// on 1 September.
Period periodOf(PeriodChoice choice, const QDate& today);

// The journal's entries of the series started within the period.
QList<JournalEntry> entriesIn(const QList<JournalEntry>& entries, const Period& period);

// The series played within the period, and how many have no day.
struct SeriesInPeriod {
    QList<PlayedSeries> series;
    int undated = 0;
};
SeriesInPeriod seriesIn(const QList<PlayedSeries>& series, const Period& period);

// How many of the series, from the first, were played by the period's end: those before the
// first series dated after it.
qsizetype seriesByEnd(const QList<PlayedSeries>& series, const Period& period);

// The level reached at the period's end: after its last series, promotion or "Niveau
// précédent" included; the results file's level when no series came after the end; 0 when
// none was played by then.
int levelAtEnd(const QList<PlayedSeries>& series, int fileLevel, const Period& period);

// What a pupil did within a period, for comparing two periods.
struct PeriodFigures {
    int series = 0;
    std::optional<int> meanTenths; // the mean score, ten times over and rounded
    int level = 0;                 // reached at the period's end (levelAtEnd); 0 when none
    bool operator==(const PeriodFigures&) const = default;
};
PeriodFigures periodFigures(const QList<PlayedSeries>& series, int fileLevel, const Period& period);

// "+3", "-1,5", "=" : the change from one period's figure to the other's.
QString changeText(int before, int after);
QString changeTenthsText(std::optional<int> before, std::optional<int> after);
