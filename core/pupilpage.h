#pragma once

#include "core/journal.h"
#include "core/seriesscores.h"

#include <QDate>
#include <QList>
#include <array>

// What a pupil's page shows, from the results file's series and the journal's entries.

// A quantity of 0 to 99 as the pupil read it: how often it was shown, how often read right,
// and the median time of its answered questions (a time longer than a series is left out).
struct QuantityCell {
    int shown = 0;
    int right = 0;
    int medianMs = -1; // -1 when never answered
    bool operator==(const QuantityCell&) const = default;
};
inline constexpr int kQuantities = 100;
using QuantityGrid = std::array<QuantityCell, kQuantities>;
QuantityGrid quantityGrid(const QList<JournalEntry>& entries);

enum class ConfusionKind { SwappedDigits, UnitsOffByOne, TensOffByOne, Other };
ConfusionKind confusionKind(int shown, int answered);
QString confusionKindText(ConfusionKind kind);

// A wrong answer given for a quantity, and how often.
struct Confusion {
    int shown = 0;
    int answered = 0;
    int count = 0;
    ConfusionKind kind = ConfusionKind::Other;
    bool operator==(const Confusion&) const = default;
};

// The most frequent wrong answers, most frequent first, then by quantity shown and answer.
QList<Confusion> frequentConfusions(const QList<JournalEntry>& entries, int limit);

// The day of each series of the results file that the journal knows, matched from the newest
// back on level and score (a series without a right answer is in the journal only); null
// where the journal does not tell.
QList<QDate> seriesDays(const QList<SeriesScore>& series, const QList<JournalEntry>& entries);

// The score axis of a pupil's chart: its top, at least 40 points, and the step of its marks,
// 10, 20, 50, 100… so that there are never more than ten above 0.
struct ScoreAxis {
    int top = 0;
    int step = 0;
    bool operator==(const ScoreAxis&) const = default;
};
ScoreAxis scoreAxis(const QList<int>& scores);

// Everything a pupil's page shows; reading never throws: what cannot be read is said in
// journalProblem or in the row's remark.
struct PupilDetail {
    QString name;
    QString remark; // the class table's remark
    bool readable = false;
    int level = 0;
    QList<SeriesScore> series;
    QList<QDate> days; // one per series, null where unknown
    QString leftOut;   // the scores and times no series can hold, left out of the figures
    bool hasJournal = false;
    QString journalProblem;
    QuantityGrid grid;
    QList<Confusion> confusions;
};
inline constexpr int kShownConfusions = 10;
PupilDetail pupilDetail(const QString& dataFolder, const QString& name);
