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
    // A series without a day belongs to the whole time only.
    bool contains(const QDate& day) const;
    QString text() const; // "du 02/11/2026 au 15/11/2026", "depuis …", "jusqu'au …"
    bool operator==(const Period&) const = default;
};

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

// What a pupil did within a period, for comparing two periods.
struct PeriodFigures {
    int series = 0;
    std::optional<int> meanTenths; // the mean score, ten times over and rounded
    int level = 0;                 // of the last series up to the period's end; 0 when none
    bool operator==(const PeriodFigures&) const = default;
};
PeriodFigures periodFigures(const QList<PlayedSeries>& series, const Period& period);

// "+3", "-1,5", "=" : the change from one period's figure to the other's.
QString changeText(int before, int after);
QString changeTenthsText(std::optional<int> before, std::optional<int> after);
