/*
 * Turns one pupil's journal entries into the figures, wordings and ranked mistakes of the pupil's
 * page. pupilDetail gathers everything: it takes the row's fields first, then reads the journal
 * and hands its entries to quantityGrid and frequentConfusions. Both accept a wrong answer as a
 * misreading only through answeredQuantity, so they agree on what counts as a number. A journal
 * that cannot be read leaves the entries empty, and both still run on them.
 */
#include "core/pupilpage.h"

#include "core/classtable.h"
#include "core/errors.h"

#include <QFileInfo>
#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace {
// The caller's vector is reordered and must not be empty. With 900, 1200, 1500 and 2000, above is
// 1500, below is 1200 and the result 1350.
int median(std::vector<int>& times) {
    const auto middle = times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2);
    std::ranges::nth_element(times, middle);
    if (times.size() % 2 == 1)
        return *middle;
    const int above = *middle;
    // nth_element leaves nothing greater than *middle before it, so the largest value there is the
    // lower of the two middle ones.
    const int below = *std::max_element(times.begin(), middle);
    return below + (above - below) / 2;
}

// The number typed as a quantity; -1 when it is not one.
int answeredQuantity(const QByteArray& answer) {
    bool ok = false;
    const int value = answer.toInt(&ok);
    // The test on ok matters because toInt gives 0 on failure, which would pass for a real answer
    // of 0.
    return ok && value >= 0 && value < 1000 ? value : -1;
}
} // namespace

QuantityGrid quantityGrid(const QList<JournalEntry>& entries) {
    QuantityGrid grid;
    std::array<std::vector<int>, kQuantities> times;
    for (const JournalEntry& entry : entries) {
        // The number indexes both arrays of kQuantities, so anything outside 0 to 99 is dropped
        // first.
        if (entry.number < 0 || entry.number >= kQuantities)
            continue;
        if (!entry.answered())
            continue;
        QuantityCell& cell = grid[entry.number];
        ++cell.answered;
        if (entry.right) {
            ++cell.right;
            times[entry.number].push_back(entry.timeMs);
        } else if (const int read = answeredQuantity(entry.answer); read >= 0) {
            // A wrong answer that is no number is counted in answered alone, so the misread counts
            // may add up to less than answered minus right.
            ++cell.misread[read];
        }
    }
    for (int n = 0; n < kQuantities; ++n) {
        if (!times[n].empty())
            grid[n].medianMs = median(times[n]);
    }
    return grid;
}

QString quantityTip(int quantity, const QuantityCell& cell) {
    QString tip = QStringLiteral("%1 : ").arg(quantity);
    if (cell.answered == 0)
        return tip + QStringLiteral("jamais répondu");
    tip += QStringLiteral("%1 %2 sur %3")
               .arg(cell.right)
               .arg(cell.right > 1 ? QStringLiteral("justes") : QStringLiteral("juste"))
               .arg(cell.answered);
    // Adding 50 rounds to the nearest tenth of a second: 2350 ms becomes 24 tenths.
    if (cell.medianMs >= 0)
        tip += QStringLiteral(", médiane %1 s").arg(tenthsText((cell.medianMs + 50) / 100));
    for (const auto& [read, count] : cell.misread)
        tip += QStringLiteral(", lu %1 ×%2").arg(read).arg(count);
    return tip;
}

ConfusionKind confusionKind(int shown, int answered) {
    // Decided on the quantities: 9 read as 10 is one unit too many, not a digit mistaken.
    const int difference = std::abs(answered - shown);
    if (difference == 1)
        return ConfusionKind::UnitsOffByOne;
    if (difference == 10)
        return ConfusionKind::TensOffByOne;
    const int tens = shown / 10, units = shown % 10;
    // 13 read as 31 matches, since 3 * 10 + 1 is 31; so does 20 read as 2. A swap differs by a
    // multiple of 9, so the two tests above never take one.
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
    // The map yields its pairs by quantity shown, then by answer, and a stable sort keeps that
    // order among equal counts.
    std::ranges::stable_sort(
        confusions, [](const Confusion& a, const Confusion& b) { return a.count > b.count; });
    if (confusions.size() > limit)
        confusions.resize(limit);
    return confusions;
}

PupilDetail pupilDetail(const QString& dataFolder, const QString& name) {
    const PupilRow row = pupilRow(dataFolder, name);
    PupilDetail detail;
    detail.name = name;
    detail.remark = row.remark;
    detail.readable = row.readable;
    detail.level = row.level;
    detail.series = row.played;
    const QString path = journalPath(dataFolder, name);
    Journal journal;
    try {
        if (QFileInfo(path).isDir())
            throw AppError(kAccessDenied);
        journal = readJournal(path);
        // Set only after the read, so a journal that throws leaves hasJournal false beside its
        // problem text.
        detail.hasJournal = QFileInfo::exists(path);
    } catch (const AppError& error) {
        detail.journalProblem = QStringLiteral("journal illisible : ") + faultText(error);
    }
    detail.grid = quantityGrid(journal.entries);
    detail.confusions = frequentConfusions(journal.entries, kShownConfusions);
    return detail;
}
