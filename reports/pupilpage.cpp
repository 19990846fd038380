// SPDX-License-Identifier: GPL-3.0-or-later
#include "pupilpage.h"

#include "classrows.h"
#include "errors.h"
#include "journalline.h"
#include "levels.h"
#include "median.h"
#include "recentanswers.h"
#include "regularfile.h"
#include "wording.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace {
// Turns a pupil's journal into the figures of her page: a grid with one cell per quantity, then
// the frequent confusions drawn from it, and the texts that show them. Answers come from the file
// through readGridAnswers or from entries through gridAnswers, and both lead to the same
// quantityGrid. Some working buffers belong to the thread and outlive each call, so what one pupil
// leaves in them must be cleared before the next is counted. A journal that fails to be read is
// reported on the page, whose other parts are still filled.
constexpr int kReadNumbers = 1000; // a number typed counts as a quantity read below it
// The axis reaches at least this score, so that a few low scores do not look high.
constexpr int kLeastScoreTop = 40;
constexpr int kMostMarks = 10;

// "2 temps impossibles laissés de côté", or nothing: the scores no series can hold are in the
// row's remark.
QString leftOutText(int times) {
    if (times == 0)
        return {};
    return countText(times, QStringLiteral("temps impossible laissé de côté"),
                     QStringLiteral("temps impossibles laissés de côté"));
}

// Misreadings counted in one table per thread: walking the cells' maps answer by answer took
// most of a class's counting. A pupil touches few of its cells, and only those are cleared.
class MisreadCounts {
public:
    void add(int quantity, int read) {
        // 9 read as 10 has the key 9010, which moveInto splits back into 9010 / 1000 = 9 and 9010
        // % 1000 = 10. A read number must stay within 0 to 999, or its key would fall among
        // another quantity's.
        const int key = quantity * kReadNumbers + read;
        // The key is noted on its first count only, so touched holds no duplicate and moveInto
        // meets each pair once.
        if (counts[key]++ == 0)
            touched.push_back(key);
    }
    // Into the cells' maps, in order; leaves the table empty.
    void moveInto(QuantityGrid& grid) {
        // Ascending keys give each cell its read numbers in ascending order, which makes the end
        // of the map the right hint for every insertion.
        std::ranges::sort(touched);
        for (const int key : touched) {
            auto& misread = grid[key / kReadNumbers].misread;
            misread.emplace_hint(misread.end(), key % kReadNumbers, std::exchange(counts[key], 0));
        }
        touched.clear();
    }

private:
    std::vector<int> counts = std::vector<int>(size_t{kQuantities} * kReadNumbers);
    std::vector<int> touched;
};
// Serves only to reserve room: a file of 4800 bytes reserves 100 answers. A poor value costs
// memory or a reallocation, never an answer.
constexpr qsizetype kLeastLineBytes = 48;
} // namespace

bool readGridAnswers(const QString& path, std::vector<GridAnswer>& answers) {
    // Emptied before anything can fail, so a caller's vector never keeps a previous pupil's
    // answers.
    answers.clear();
    // Kept by each thread: a fresh megabyte for every journal cost its pages' faults.
    static thread_local QByteArray bytes;
    if (!readRegularFile(path, bytes))
        return false;
    answers.reserve(static_cast<size_t>(bytes.size() / kLeastLineBytes));
    JournalLines lines(bytes);
    JournalEntry entry;
    // A start that differs from any real one, so the first entry opens a series; gridAnswers uses
    // a null pointer for the same end.
    JournalStamp series{-1};
    while (!lines.atEnd()) {
        if (!lines.skim(entry))
            continue;
        // The number later indexes the grid's cells without another check, so one out of range
        // must stop here.
        if (entry.number >= 0 && entry.number < kQuantities) {
            answers.push_back(gridAnswer(entry, lines.typed()));
            answers.back().opensSeries = entry.series != series;
        }
        // Updated for entries left out of the grid too, as in gridAnswers: opensSeries marks a
        // series' first entry, not the first one kept.
        series = entry.series;
    }
    return true;
}

int answeredQuantity(QByteArrayView typed) {
    constexpr qsizetype kMostDigits = 3; // of kReadNumbers - 1
    // The last character is kept even when it is a zero: "007" becomes "7" and "000" becomes "0".
    while (typed.size() > 1 && typed.front() == '0')
        typed = typed.sliced(1);
    // Checked after the zeros are gone, so "0012" is accepted as 12. Three digits at most keep the
    // value below kReadNumbers and the sum below from overflowing.
    if (typed.isEmpty() || typed.size() > kMostDigits)
        return -1;
    int value = 0;
    for (const char c : typed) {
        // A sign, a space or a letter makes the whole answer unreadable as a quantity: -1, which
        // quantityGrid does not count as a misreading.
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::vector<GridAnswer> gridAnswers(const QList<JournalEntry>& entries) {
    std::vector<GridAnswer> answers;
    answers.reserve(static_cast<size_t>(entries.size()));
    const JournalEntry* previous = nullptr;
    for (const JournalEntry& entry : entries) {
        if (entry.number >= 0 && entry.number < kQuantities) {
            answers.push_back(gridAnswer(entry, entry.answer));
            answers.back().opensSeries = !previous || previous->series != entry.series;
        }
        previous = &entry;
    }
    return answers;
}

QuantityGrid quantityGrid(std::span<const GridAnswer> answers) {
    QuantityGrid grid;
    // Both kept by each thread, their room too: a class's pupils are counted one after the other.
    static thread_local std::array<std::vector<int>, kQuantities> times;
    static thread_local MisreadCounts misreadings;
    // The previous call's times are still there; clear() drops them and keeps their room.
    for (std::vector<int>& quantityTimes : times)
        quantityTimes.clear();
    for (const GridAnswer& answer : answers) {
        // An answer with a negative time counts nowhere, not even among those answered.
        if (answer.timeMs < 0)
            continue;
        QuantityCell& cell = grid[answer.number];
        // Can exceed the right answers and the misreadings together: a wrong answer whose read is
        // negative is counted here alone.
        ++cell.answered;
        if (answer.right) {
            ++cell.right;
            // A right answer with too long a time still counts as right; only the median leaves it
            // out.
            if (answer.timeMs <= kLongestSeriesMs)
                times[answer.number].push_back(answer.timeMs);
        } else if (answer.read >= 0) {
            misreadings.add(answer.number, answer.read);
        }
    }
    // Needed on each call, as it also empties the thread's table: counts left there would go to
    // the next pupil.
    misreadings.moveInto(grid);
    // A quantity without a usable time keeps the cell's initial median.
    for (int n = 0; n < kQuantities; ++n) {
        if (!times[n].empty())
            grid[n].medianMs = medianOf(times[n]);
    }
    return grid;
}

QuantityGrid quantityGrid(const QList<JournalEntry>& entries) {
    return quantityGrid(gridAnswers(entries));
}

QString quantityTip(int quantity, const QuantityCell& cell) {
    QString tip = QStringLiteral("%1 : ").arg(quantity);
    if (cell.answered == 0)
        return tip + QStringLiteral("jamais répondu");
    tip += QStringLiteral("%1 %2 sur %3")
               .arg(cell.right)
               .arg(cell.right > 1 ? QStringLiteral("justes") : QStringLiteral("juste"))
               .arg(cell.answered);
    // Milliseconds rounded to the nearest tenth of a second: 1250 gives 13 tenths, 1249 gives 12.
    if (cell.medianMs >= 0)
        tip += QStringLiteral(", médiane %1 s").arg(tenthsText((cell.medianMs + 50) / 100));
    for (const auto& [read, count] : cell.misread)
        tip += QStringLiteral(", lu %1 ×%2").arg(readText(quantity, read)).arg(count);
    return tip;
}

ConfusionKind confusionKind(int shown, int answered) {
    // A wrong answer worth the quantity shown can only be it with a zero in front.
    if (answered == shown)
        return ConfusionKind::LeadingZero;
    // Decided on the quantities: 9 read as 10 is one unit too many, not a digit mistaken.
    const int difference = std::abs(answered - shown);
    if (difference == 1)
        return ConfusionKind::UnitsOffByOne;
    if (difference == 10)
        return ConfusionKind::TensOffByOne;
    const int tens = shown / 10, units = shown % 10;
    // 12 read as 21 has tens 1 and units 2, and 2 * 10 + 1 = 21. 5 read as 50 counts too, its tens
    // being 0. From 100 on, tens would hold more than one digit.
    if (shown < 100 && answered < 100 && tens != units && answered == units * 10 + tens)
        return ConfusionKind::SwappedDigits;
    return ConfusionKind::Other;
}

QString confusionKindText(ConfusionKind kind) {
    switch (kind) {
    case ConfusionKind::SwappedDigits:
        return QStringLiteral("dizaines et unités inversées");
    case ConfusionKind::UnitsOffByOne:
        return QStringLiteral("une unité de trop ou de moins");
    case ConfusionKind::TensOffByOne:
        return QStringLiteral("une dizaine de trop ou de moins");
    case ConfusionKind::LeadingZero:
        return QStringLiteral("un zéro devant");
    case ConfusionKind::Other:
        break;
    }
    return QStringLiteral("autre");
}

QString readText(int shown, int answered) {
    // Equal numbers mean that a zero was typed in front, which the value alone has lost: 7 is
    // shown as "07".
    return answered == shown ? QStringLiteral("0%1").arg(answered) : QString::number(answered);
}

QString confusionText(const Confusion& confusion) {
    // Worded apart because "7 lu comme 7" would tell nothing; this gives "07 pour 7".
    if (confusion.kind == ConfusionKind::LeadingZero)
        return QStringLiteral("%1 pour %2")
            .arg(readText(confusion.shown, confusion.answered))
            .arg(confusion.shown);
    return QStringLiteral("%1 lu comme %2").arg(confusion.shown).arg(confusion.answered);
}

bool mostFrequentFirst(const Confusion& a, const Confusion& b) {
    const bool zeroA = a.kind == ConfusionKind::LeadingZero;
    const bool zeroB = b.kind == ConfusionKind::LeadingZero;
    // When one of the two is a leading zero, the other goes first whatever the counts; otherwise
    // the larger count does.
    return zeroA != zeroB ? zeroB : a.count > b.count;
}

QList<Confusion> frequentConfusions(const QuantityGrid& grid, int limit) {
    QList<Confusion> confusions;
    for (int shown = 0; shown < kQuantities; ++shown) {
        for (const auto& [read, count] : grid[shown].misread)
            confusions.append({shown, read, count, confusionKind(shown, read)});
    }
    // Stable, so equal counts stay in the order built above, by quantity shown and then by number
    // read. The list is cut only afterwards, or frequent confusions of large quantities could be
    // lost.
    std::ranges::stable_sort(confusions, mostFrequentFirst);
    if (confusions.size() > limit)
        confusions.resize(limit);
    return confusions;
}

ScoreAxis scoreAxis(const QList<int>& scores) {
    const int highest = scores.isEmpty() ? 0 : *std::ranges::max_element(scores);
    const int top = std::max(highest, kLeastScoreTop);
    // 64 bits: five times the step that reaches the largest int is past it.
    for (qint64 power = 10;; power *= 10) {
        for (const qint64 step : {power, 2 * power, 5 * power}) {
            // The steps tried are 10, 20, 50, 100 and so on, and the first with few enough marks
            // wins. A top of 40 takes 10 (4 marks); 130 gives 13 marks with 10, too many, so it
            // takes 20 (6 marks).
            if (top / step <= kMostMarks)
                return {top, static_cast<int>(step)};
        }
    }
}

PupilDetail pupilDetail(const QString& dataFolder, const QString& name) {
    return pupilDetail(dataFolder, pupilRow(dataFolder, name));
}

PupilDetail pupilDetail(const QString& dataFolder, const PupilRow& row) {
    const QString& name = row.fileName;
    PupilDetail detail;
    detail.name = name;
    detail.remark = row.remark;
    detail.readable = row.readable;
    detail.level = row.level;
    detail.series = row.played;
    std::vector<GridAnswer> answers;
    try {
        // If this throws, hasJournal keeps its initial value and the figures below are still
        // computed, from the answers gathered so far.
        detail.hasJournal = readGridAnswers(journalPath(dataFolder, name), answers);
    } catch (const AppError& error) {
        detail.journalProblem = QStringLiteral("journal illisible : ") + faultText(error);
    }
    detail.grid = quantityGrid(answers);
    detail.speed = speedTrend(answers);
    detail.confusions = frequentConfusions(detail.grid, kShownConfusions);
    // The empty period stands for the whole time, so no answer is set apart by its day.
    detail.recent = recentReading(answers, row.level, {});
    // The same limit as for the medians, so this counts the long times that they leave out.
    const auto impossibleTimes = std::ranges::count_if(
        answers, [](const GridAnswer& answer) { return answer.timeMs > kLongestSeriesMs; });
    detail.leftOut = leftOutText(static_cast<int>(impossibleTimes));
    try {
        for (const LevelNote& note : readLevelNotes(levelNotesPath(dataFolder))) {
            // The notes are read from one file for the data folder, so the pupil's own are picked
            // out by name.
            if (note.pupil == name)
                detail.levelNotes.append(note);
        }
    } catch (const AppError&) {
        // The teacher's notes are a help, not the pupil's figures: the page goes on without.
    }
    return detail;
}
