#pragma once

#include "core/journal.h"
#include "core/playedseries.h"

#include <QDate>
#include <QList>
#include <array>
#include <map>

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
QuantityGrid quantityGrid(const QList<JournalEntry>& entries);

// "13 : 4 justes sur 6, médiane 2,4 s, lu 31 ×2".
QString quantityTip(int quantity, const QuantityCell& cell);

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

// Everything a pupil's page shows; reading never throws: what cannot be read is said in
// journalProblem or in the row's remark.
struct PupilDetail {
    QString name;
    QString remark; // the class table's remark
    bool readable = false;
    int level = 0;
    QList<PlayedSeries> series;
    bool hasJournal = false;
    QString journalProblem;
    QuantityGrid grid;
    QList<Confusion> confusions;
};
inline constexpr int kShownConfusions = 10;
PupilDetail pupilDetail(const QString& dataFolder, const QString& name);
