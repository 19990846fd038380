#include "core/pupilpage.h"

#include "core/errors.h"
#include "core/levels.h"
#include "core/resultsfile.h"

#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace {
// The journal's series in order, with the level they were played at and their score.
struct JournalSeries {
    JournalStamp start;
    int level = 0;
    int score = 0;
};

QList<JournalSeries> journalSeries(const QList<JournalEntry>& entries) {
    QList<JournalSeries> series;
    QHash<qint64, qsizetype> index;
    for (const JournalEntry& entry : entries) {
        auto found = index.constFind(entry.series.seconds);
        if (found == index.constEnd()) {
            found = index.insert(entry.series.seconds, series.size());
            series.append({entry.series, entry.level, 0});
        }
        series[*found].score += entry.right ? 1 : 0;
    }
    return series;
}

int median(std::vector<int>& times) {
    const auto middle = times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2);
    std::ranges::nth_element(times, middle);
    if (times.size() % 2 == 1)
        return *middle;
    const int above = *middle;
    const int below = *std::max_element(times.begin(), middle);
    return below + (above - below) / 2;
}

constexpr int kLeastScoreTop = 40;
constexpr int kMostMarks = 10;

// "2 scores impossibles et 1 temps impossible laissés de côté", or nothing.
QString leftOutText(int scores, int times) {
    QStringList parts;
    if (scores > 0)
        parts.append(scores == 1 ? QStringLiteral("1 score impossible")
                                 : QStringLiteral("%1 scores impossibles").arg(scores));
    if (times > 0)
        parts.append(times == 1 ? QStringLiteral("1 temps impossible")
                                : QStringLiteral("%1 temps impossibles").arg(times));
    if (parts.isEmpty())
        return {};
    return parts.join(QStringLiteral(" et ")) + (scores + times == 1
                                                     ? QStringLiteral(" laissé de côté")
                                                     : QStringLiteral(" laissés de côté"));
}

// The number typed as a quantity; -1 when it is not one.
int answeredQuantity(const QByteArray& answer) {
    bool ok = false;
    const int value = answer.toInt(&ok);
    return ok && value >= 0 && value < 1000 ? value : -1;
}
} // namespace

QuantityGrid quantityGrid(const QList<JournalEntry>& entries) {
    QuantityGrid grid;
    std::array<std::vector<int>, kQuantities> times;
    for (const JournalEntry& entry : entries) {
        if (entry.number < 0 || entry.number >= kQuantities)
            continue;
        QuantityCell& cell = grid[entry.number];
        ++cell.shown;
        cell.right += entry.right ? 1 : 0;
        if (entry.answered() && entry.timeMs <= kLongestSeriesMs)
            times[entry.number].push_back(entry.timeMs);
    }
    for (int n = 0; n < kQuantities; ++n) {
        if (!times[n].empty())
            grid[n].medianMs = median(times[n]);
    }
    return grid;
}

ConfusionKind confusionKind(int shown, int answered) {
    const int tens = shown / 10, units = shown % 10;
    const int answeredTens = answered / 10, answeredUnits = answered % 10;
    if (answered < 100 && tens != units && answeredTens == units && answeredUnits == tens)
        return ConfusionKind::SwappedDigits;
    if (answeredTens == tens && std::abs(answeredUnits - units) == 1)
        return ConfusionKind::UnitsOffByOne;
    if (answeredUnits == units && std::abs(answeredTens - tens) == 1)
        return ConfusionKind::TensOffByOne;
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
    case ConfusionKind::Other:
        break;
    }
    return QStringLiteral("autre");
}

QList<Confusion> frequentConfusions(const QList<JournalEntry>& entries, int limit) {
    std::map<std::pair<int, int>, int> counts;
    for (const JournalEntry& entry : entries) {
        if (entry.right || !entry.answered())
            continue;
        const int answered = answeredQuantity(entry.answer);
        if (answered >= 0)
            ++counts[{entry.number, answered}];
    }
    QList<Confusion> confusions;
    for (const auto& [pair, count] : counts)
        confusions.append({pair.first, pair.second, count, confusionKind(pair.first, pair.second)});
    std::ranges::stable_sort(
        confusions, [](const Confusion& a, const Confusion& b) { return a.count > b.count; });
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
            if (top / step <= kMostMarks)
                return {top, static_cast<int>(step)};
        }
    }
}

QList<QDate> seriesDays(const QList<SeriesScore>& series, const QList<JournalEntry>& entries) {
    QList<QDate> days(series.size());
    const QList<JournalSeries> played = journalSeries(entries);
    qsizetype j = played.size() - 1;
    for (qsizetype i = series.size() - 1; i >= 0; --i) {
        while (j >= 0 && played[j].score == 0)
            --j;
        if (j < 0 || played[j].level != series[i].level || played[j].score != series[i].score)
            break;
        days[i] = played[j--].start.date();
    }
    return days;
}

PupilDetail pupilDetail(const QString& dataFolder, const QString& name) {
    PupilDetail detail;
    detail.name = name;
    int impossibleScores = 0;
    try {
        const ResultsFile results = readResultsFile(dataFolder + name);
        detail.readable = true;
        detail.level = results.level;
        const SeriesHistory history = seriesHistory(results);
        detail.series = history.series;
        impossibleScores = history.impossible;
    } catch (const AppError& error) {
        detail.remark = error.message();
    }
    const QString path = journalPath(dataFolder, name);
    Journal journal;
    try {
        journal = readJournal(path);
        detail.hasJournal = QFileInfo::exists(path);
    } catch (const AppError& error) {
        detail.journalProblem = QStringLiteral("journal illisible : ") + error.message();
    }
    detail.days = seriesDays(detail.series, journal.entries);
    detail.grid = quantityGrid(journal.entries);
    detail.confusions = frequentConfusions(journal.entries, kShownConfusions);
    const auto impossibleTimes = std::ranges::count_if(
        journal.entries, [](const JournalEntry& e) { return e.timeMs > kLongestSeriesMs; });
    detail.leftOut = leftOutText(impossibleScores, static_cast<int>(impossibleTimes));
    return detail;
}
