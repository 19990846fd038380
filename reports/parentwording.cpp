#include "parentwording.h"

#include "levels.h"

#include <QLocale>
#include <algorithm>

namespace {
QString levelWords(int level) {
    const std::optional<LevelRow> row = levelRow(level);
    if (!row)
        return QStringLiteral("niveau %1 sur %2").arg(level).arg(kTopLevel);
    return QStringLiteral("niveau %1 sur %2 : les quantités de %3 à %4")
        .arg(level)
        .arg(kTopLevel)
        .arg(row->mini)
        .arg(row->maxi);
}

QString periodWords(const PupilDetail& detail) {
    const qsizetype count = detail.series.size();
    const QString series =
        count == 1 ? QStringLiteral("1 série") : QStringLiteral("%1 séries").arg(count);
    const auto known = [](const PlayedSeries& played) { return played.day.isValid(); };
    const auto first = std::ranges::find_if(detail.series, known);
    if (first == detail.series.end())
        return series;
    const QDate last = std::find_if(detail.series.rbegin(), detail.series.rend(), known)->day;
    if (first->day == last)
        return series + QStringLiteral(" le ") + dayInWords(last);
    return series + QStringLiteral(" du ") + dayInWords(first->day) + QStringLiteral(" au ") +
           dayInWords(last);
}

// The quantities from 1 up that were read quickly and nearly always right, as far as they go;
// "sans erreur" only when none of them was ever missed.
QString sureWords(const PupilDetail& detail) {
    int upTo = 0;
    bool flawless = true;
    for (int n = 1; n < kQuantities; ++n) {
        const QuantityCell& cell = detail.grid[n];
        if (cell.answered == 0 || cell.right * 100 < cell.answered * kSurePercent ||
            cell.medianMs > kQuickMs)
            break;
        flawless = flawless && cell.right == cell.answered;
        upTo = n;
    }
    if (upTo == 0)
        return QStringLiteral("s'entraîne encore à reconnaître les petites quantités");
    return QStringLiteral("reconnaît vite et %1 les quantités jusqu'à %2")
        .arg(flawless ? QStringLiteral("sans erreur") : QStringLiteral("presque sans erreur"))
        .arg(upTo);
}

QString kindWords(ConfusionKind kind) {
    switch (kind) {
    case ConfusionKind::SwappedDigits:
        return QStringLiteral(" : les dizaines et les unités");
    case ConfusionKind::UnitsOffByOne:
        return QStringLiteral(" : une unité d'écart");
    case ConfusionKind::TensOffByOne:
        return QStringLiteral(" : une dizaine d'écart");
    case ConfusionKind::LeadingZero:
        return QStringLiteral(" : un zéro écrit devant");
    case ConfusionKind::Other:
        break;
    }
    return {};
}

// 13 read as 31 and 31 read as 13 are one confusion for a parent.
QStringList confusionWords(const QList<Confusion>& confusions) {
    QList<Confusion> pairs;
    for (const Confusion& confusion : confusions) {
        const int low = std::min(confusion.shown, confusion.answered);
        const int high = std::max(confusion.shown, confusion.answered);
        const auto same = std::ranges::find_if(pairs, [&](const Confusion& pair) {
            return pair.shown == low && pair.answered == high;
        });
        if (same == pairs.end())
            pairs.append({low, high, confusion.count, confusion.kind});
        else
            same->count += confusion.count;
    }
    std::ranges::stable_sort(
        pairs, [](const Confusion& a, const Confusion& b) { return a.count > b.count; });
    QStringList words;
    for (const Confusion& pair : pairs) {
        if (pair.count < kOftenConfused || words.size() == kParentConfusions)
            break;
        words.append(QStringLiteral("confond souvent %1 et %2").arg(pair.shown).arg(pair.answered) +
                     kindWords(pair.kind));
    }
    return words;
}
} // namespace

bool hasPlayed(const PupilDetail& detail) {
    return detail.readable && !detail.series.isEmpty();
}

ParentWording parentWording(const PupilDetail& detail) {
    ParentWording wording;
    wording.level = levelWords(detail.level);
    wording.period = periodWords(detail);
    if (detail.hasJournal)
        wording.sure = sureWords(detail);
    wording.confusions = confusionWords(detail.confusions);
    return wording;
}

QString dayInWords(const QDate& day) {
    const QString month = QLocale(QLocale::French).monthName(day.month());
    return (day.day() == 1 ? QStringLiteral("1er") : QString::number(day.day())) + u' ' + month;
}
