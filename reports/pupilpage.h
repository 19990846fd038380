// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "journal.h"
#include "levelnotes.h"
#include "playedseries.h"
#include "speedtrend.h"

#include <QDate>
#include <QList>
#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <span>
#include <vector>

struct PupilRow;

// What a pupil's page shows, from the results file's series and the journal's entries.

// A quantity of 0 to 99 as the pupil read it: how often it was answered (a question still on
// screen when the series ended was not), how often read right, the median time of its right
// answers, and the numbers it was read as instead.
struct QuantityCell {
    int answered = 0;
    int right = 0;
    int medianMs = -1;          // -1 when never read right
    std::map<int, int> misread; // the number read, how often
    bool operator==(const QuantityCell&) const = default;
};
inline constexpr int kQuantities = 100;
inline constexpr int kFewAnswers = 3; // fewer answers than this tell little
using QuantityGrid = std::array<QuantityCell, kQuantities>;
// The wrong answers that were the quantity itself written with a zero in front ("07" for 7):
// read right, written wrong.
inline int leadingZeros(const QuantityCell& cell, int quantity) {
    const auto found = cell.misread.find(quantity);
    return found == cell.misread.end() ? 0 : found->second;
}
// The answers that read the quantity right, a zero in front included: the grid's shade.
inline int readRight(const QuantityCell& cell, int quantity) {
    return cell.right + leadingZeros(cell, quantity);
}
// Misread at least once, a zero in front left apart.
inline bool misreadOnce(const QuantityCell& cell, int quantity) {
    return cell.answered - cell.right - leadingZeros(cell, quantity) > 0;
}
// Read right (a zero in front included) on fewer than two answers in three, over two answers or
// more: read badly.
inline constexpr int kDifficultyMinAnswers = 2;
inline bool readsBadly(const QuantityCell& cell, int quantity) {
    return cell.answered >= kDifficultyMinAnswers &&
           readRight(cell, quantity) * 3 < cell.answered * 2;
}

// A journal line as the grid counts it, in 12 bytes: a class's journals hold millions.
inline constexpr int kAnswerLevelBits = 6; // up to 63, past the last level
struct GridAnswer {
    qint32 day = 0;                      // the series' day, as a Julian day
    qint32 timeMs = -1;                  // -1 when unanswered
    qint16 read = -1;                    // the number typed, 0 to 999, when wrong; -1 otherwise
    qint8 number = 0;                    // the quantity shown
    quint8 level : kAnswerLevelBits = 0; // the level the series was played at
    bool right : 1 = false;
    bool opensSeries : 1 = false; // the series' first question, shown before the pupil is set
};
static_assert(sizeof(GridAnswer) == 12);
// The number typed as a quantity, 0 to 999; -1 when it is none.
int answeredQuantity(QByteArrayView typed);
// A journal's entry as the grid counts it, given its answer as typed. Inline: built apart and
// copied out, a class's millions of answers waited on the copy.
inline GridAnswer gridAnswer(const JournalEntry& entry, QByteArrayView typed) {
    const bool wrong = entry.answered() && !entry.right;
    return {static_cast<qint32>(entry.series.julianDay()),
            entry.timeMs,
            static_cast<qint16>(wrong ? answeredQuantity(typed) : -1),
            static_cast<qint8>(entry.number),
            static_cast<quint8>(std::clamp(entry.level, 0, (1 << kAnswerLevelBits) - 1)),
            entry.right};
}
// A journal's answers read where they lie, without building its entries: a class's journals hold
// millions of lines, and only these few fields of each count. The first line of each series
// marked. False when there is no journal; throws AppError as readRegularFile does.
bool readGridAnswers(const QString& path, std::vector<GridAnswer>& answers);
// The grid's answers of a journal's entries, those of other quantities left out; the first
// line of each series marked.
std::vector<GridAnswer> gridAnswers(const QList<JournalEntry>& entries);

QuantityGrid quantityGrid(std::span<const GridAnswer> answers);
QuantityGrid quantityGrid(const QList<JournalEntry>& entries);

// "13 : 4 justes sur 6, médiane 2,4 s, lu 31 ×2".
QString quantityTip(int quantity, const QuantityCell& cell);

// A zero in front ("07" for 7): the quantity's own value, no misreading, a kind of its own.
enum class ConfusionKind { SwappedDigits, UnitsOffByOne, TensOffByOne, Other, LeadingZero };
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

// "74" for 74 read for 47, "07" for a zero in front of 7: the answer as it was typed.
QString readText(int shown, int answered);
// "47 lu comme 74", "07 pour 7".
QString confusionText(const Confusion& confusion);

// The misreadings first, the most frequent first; the zeros in front after them.
bool mostFrequentFirst(const Confusion& a, const Confusion& b);

// The grid's most frequent wrong answers, misreadings first (see mostFrequentFirst), then by
// quantity shown and answer.
QList<Confusion> frequentConfusions(const QuantityGrid& grid,
                                    int limit = std::numeric_limits<int>::max());

// The score axis of a pupil's chart: its top, at least 40 points, and the step of its marks,
// 10, 20, 50, 100… so that there are never more than ten above 0.
struct ScoreAxis {
    int top = 0;
    int step = 0;
    bool operator==(const ScoreAxis&) const = default;
};
ScoreAxis scoreAxis(const QList<int>& scores);

// What advice is judged on: the pupil's recent answers at his level (recentAnswers), their
// level, how many, and their grid.
struct RecentReading {
    int level = 0;
    int answers = 0;
    QuantityGrid grid;
    QList<Confusion> confusions; // all of them, most frequent first
};

// Everything a pupil's page shows; reading never throws: what cannot be read is said in
// journalProblem or in the row's remark.
struct PupilDetail {
    QString name;
    QString remark; // the class table's remark
    bool readable = false;
    int level = 0;
    QList<PlayedSeries> series;
    QString leftOut; // the times no series can hold, left out of the figures
    bool hasJournal = false;
    QString journalProblem;
    QuantityGrid grid;
    QList<Confusion> confusions;
    QList<LevelNote> levelNotes; // the teacher's changes of the level, oldest first
    RecentReading recent;        // what the advice on the page rests on
    SpeedTrend speed;            // the median times of right answers, month by month
    QString teacherWord;         // the teacher's note for the parents; empty when none
};
inline constexpr int kShownConfusions = 10;
PupilDetail pupilDetail(const QString& dataFolder, const QString& name);
// The same from the pupil's row of the class table as read, over the whole time.
PupilDetail pupilDetail(const QString& dataFolder, const PupilRow& row);
