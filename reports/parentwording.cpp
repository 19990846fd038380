// SPDX-License-Identifier: GPL-3.0-or-later
#include "parentwording.h"

#include "frenchorder.h"
#include "levels.h"
#include "need.h"
#include "recentanswers.h"
#include "wording.h"

#include <QLocale>
#include <algorithm>

namespace {
// The range a pupil plays now; past the top level, the top level's.
std::optional<LevelRow> playedRange(int level) {
    // Capped so that a pupil past the top still has a range. The result can still be none, and
    // sureWords tests it.
    return levelRow(std::min(level, kTopLevel));
}

// Past the top, the sentence spans every level, from the first one's lowest quantity to the top
// one's highest.
QString levelWords(int level) {
    if (passedTopLevel(level))
        return QStringLiteral("a réussi les %1 niveaux : les quantités de %2 à %3")
            .arg(kTopLevel)
            .arg(levelRow(1)->mini)
            .arg(levelRow(kTopLevel)->maxi);
    const std::optional<LevelRow> row = levelRow(level);
    // A level without a row is still named, without quantities.
    if (!row)
        return QStringLiteral("niveau %1 sur %2").arg(level).arg(kTopLevel);
    return QStringLiteral("niveau %1 sur %2 : les quantités de %3 à %4")
        .arg(level)
        .arg(kTopLevel)
        .arg(row->mini)
        .arg(row->maxi);
}

// The count takes in every series, dated or not; the dates come from the first and last series in
// list order whose day is valid.
QString periodWords(const PupilDetail& detail) {
    const QString series = countText(static_cast<int>(detail.series.size()),
                                     QStringLiteral("série"), QStringLiteral("séries"));
    const auto known = [](const PlayedSeries& played) { return played.day.isValid(); };
    const auto first = std::ranges::find_if(detail.series, known);
    if (first == detail.series.end())
        return series;
    // Cannot come up empty: the search from the front has just found a dated series.
    const QDate last = std::find_if(detail.series.rbegin(), detail.series.rend(), known)->day;
    if (first->day == last)
        return series + QStringLiteral(" le ") + dayInWords(last);
    return series + QStringLiteral(" du ") + dayInWords(first->day) + QStringLiteral(" au ") +
           dayInWords(last);
}

// Answered often enough, nearly always right, and quickly.
bool readSurely(const QuantityCell& cell) {
    // In whole numbers, at 90 %: 18 right in 20 gives 1800 >= 1800 and passes, 17 in 20 does not.
    // A negative median is never quick.
    return cell.answered >= kFewAnswers && cell.right * 100 >= cell.answered * kSurePercent &&
           cell.medianMs >= 0 && cell.medianMs <= kQuickMs;
}

QString sureRange(const PupilDetail& detail, int first, int last, const QString& range) {
    // One wrong answer on any quantity of the range is enough to turn "sans erreur" into "presque
    // sans erreur".
    bool flawless = true;
    for (int n = first; n <= last; ++n)
        flawless = flawless && detail.recent.grid[n].right == detail.recent.grid[n].answered;
    return QStringLiteral("reconnaît vite et %1 les quantités %2")
        .arg(flawless ? QStringLiteral("sans erreur") : QStringLiteral("presque sans erreur"),
             range);
}

// From 1 up as far as they are read surely, when that reaches the pupil's level; otherwise the
// longest run of several quantities read surely within the level; otherwise from 1 up when
// that covers the first level at least.
QString sureWords(const PupilDetail& detail) {
    const QuantityGrid& grid = detail.recent.grid;
    int upTo = 0;
    // The run starts at 1, so 0 is not looked at; upTo stays 0 when 1 itself is not read surely.
    // The bound keeps the index inside the grid.
    while (upTo + 1 < kQuantities && readSurely(grid[upTo + 1]))
        ++upTo;
    const QString fromOne = QStringLiteral("jusqu'à %1").arg(upTo);
    const bool coversFirstLevel = upTo >= levelRow(1)->maxi;
    const std::optional<LevelRow> row = playedRange(detail.recent.level);
    if (!row)
        return coversFirstLevel ? sureRange(detail, 1, upTo, fromOne) : QString();
    // For a level of 10 to 69, sure up to 29 reaches the level and gives "jusqu'à 29". Stopping at
    // 9 would not, and a run inside the level is looked for first.
    if (coversFirstLevel && upTo >= row->mini)
        return sureRange(detail, 1, upTo, fromOne);
    int bestFirst = 0, bestLength = 0;
    for (int n = row->mini, length = 0; n <= row->maxi; ++n) {
        length = readSurely(grid[n]) ? length + 1 : 0;
        // With 12, 13, 14 and then 20, 21, 22 read surely, n = 14 gives length 3 and bestFirst 14
        // - 3 + 1 = 12. The second run is no longer than the first, so the strict comparison keeps
        // the earlier one.
        if (length > bestLength)
            bestLength = length, bestFirst = n - length + 1;
    }
    if (bestLength >= kSureRun) {
        const int last = bestFirst + bestLength - 1;
        return sureRange(detail, bestFirst, last,
                         QStringLiteral("de %1 à %2").arg(bestFirst).arg(last));
    }
    // Sure from 1 but short of the level: still worth saying once the whole first level is
    // covered, otherwise nothing is claimed.
    return coversFirstLevel ? sureRange(detail, 1, upTo, fromOne) : QString();
}

// The quantities recently misread often, the most needed first (a zero in front is no
// misreading).
QList<int> practiceQuantities(const PupilDetail& detail) {
    const QuantityGrid& grid = detail.recent.grid;
    // Zeros in front leave the wrong answers but stay among the answers. With 10 answers, 6 right
    // and 2 with a zero in front, 2 are wrong and the quantity is not often misread; counting all
    // 4 would make it so.
    const auto wrong = [&](int n) {
        return grid[n].answered - grid[n].right - leadingZeros(grid[n], n);
    };
    QList<int> misread;
    for (int n = 0; n < kQuantities; ++n) {
        if (oftenMisread(wrong(n), grid[n].answered))
            misread.append(n);
    }
    // Stable, so quantities of equal need stay in ascending order.
    std::ranges::stable_sort(misread, [&](int a, int b) {
        return moreNeeded(wrong(a), grid[a].answered, wrong(b), grid[b].answered);
    });
    // Cut only after the sort, so that the quantities dropped are the least needed.
    if (misread.size() > kPracticeQuantities)
        misread.resize(kPracticeQuantities);
    return misread;
}

QString practiceWords(const PupilDetail& detail) {
    const QList<int> misread = practiceQuantities(detail);
    return misread.isEmpty()
               ? QString()
               : QStringLiteral("se trompe encore souvent sur ") + numbersText(misread);
}

QString kindWords(ConfusionKind kind) {
    switch (kind) {
    case ConfusionKind::SwappedDigits:
        return QStringLiteral(" : les dizaines et les unités");
    case ConfusionKind::UnitsOffByOne:
        return QStringLiteral(" : une unité d'écart");
    case ConfusionKind::TensOffByOne:
        return QStringLiteral(" : une dizaine d'écart");
    // No explanation to add: confusionWords has its own sentence for a zero in front and does not
    // call this for it.
    case ConfusionKind::Other:
    case ConfusionKind::LeadingZero:
        break;
    }
    return {};
}

// A confusion as a parent hears of it: 13 read as 31 and 31 read as 13 are one, and the
// quantity shown the more often leads.
struct ParentConfusion {
    // low and high identify the pair whichever way round it was misread; parentConfusions merges
    // on them.
    int low = 0;
    int high = 0;
    int often = 0; // the quantity shown the more often
    int count = 0;
    int outOf = 0; // the answers to the quantities shown
    ConfusionKind kind = ConfusionKind::Other;
};

// The most needed first (a zero in front, no misreading, after them); only those made often
// enough, over enough answers, to speak of.
QList<ParentConfusion> parentConfusions(const RecentReading& recent) {
    QList<ParentConfusion> pairs;
    for (const Confusion& confusion : recent.confusions) {
        const int low = std::min(confusion.shown, confusion.answered);
        const int high = std::max(confusion.shown, confusion.answered);
        const int answered = recent.grid[confusion.shown].answered;
        const auto same = std::ranges::find_if(pairs, [&](const ParentConfusion& pair) {
            return pair.low == low && pair.high == high;
        });
        // The first entry met sets `often` and `kind`, and later ones only add to the counts. The
        // order of recent.confusions therefore decides which quantity leads. 13 misread as 31 4
        // times in 10 and 31 as 13 2 times in 8 make one pair, 6 out of 18.
        if (same == pairs.end()) {
            pairs.append({low, high, confusion.shown, confusion.count, answered, confusion.kind});
        } else {
            same->count += confusion.count;
            same->outOf += answered;
        }
    }
    // Filtered after merging: two wrong answers each way make 4 and pass kOftenConfused, though
    // neither direction would alone.
    pairs.removeIf([](const ParentConfusion& pair) {
        return pair.count < kOftenConfused || pair.outOf < kLeastPresentations;
    });
    std::ranges::stable_sort(pairs, [](const ParentConfusion& a, const ParentConfusion& b) {
        const bool zeroA = a.kind == ConfusionKind::LeadingZero;
        const bool zeroB = b.kind == ConfusionKind::LeadingZero;
        // When just one of the two is a zero in front, a comes first exactly when b is that one.
        if (zeroA != zeroB)
            return zeroB;
        return moreNeeded(a.count, a.outOf, b.count, b.outOf);
    });
    return pairs;
}

QStringList confusionWords(const QList<ParentConfusion>& pairs) {
    QStringList words;
    // first() must not be asked for more pairs than there are, hence the smaller of the two sizes.
    for (const ParentConfusion& pair :
         pairs.first(std::min<qsizetype>(pairs.size(), kParentConfusions))) {
        if (pair.kind == ConfusionKind::LeadingZero)
            words.append(QStringLiteral("écrit souvent un zéro devant : %1 pour %2")
                             .arg(readText(pair.low, pair.low))
                             .arg(pair.low));
        else
            words.append(QStringLiteral("confond souvent %1 et %2").arg(pair.low).arg(pair.high) +
                         kindWords(pair.kind));
    }
    return words;
}

// "4 dizaines et 7 unités", "1 dizaine", "7 objets".
QString objectsText(int quantity) {
    const int tens = quantity / 10, units = quantity % 10;
    // Returns early because "objets" is already said; the longer form adds "avec des objets" at
    // its end.
    if (tens == 0)
        return countText(units, QStringLiteral("objet"), QStringLiteral("objets"));
    QString text = countText(tens, QStringLiteral("dizaine"), QStringLiteral("dizaines"));
    if (units > 0)
        text += QStringLiteral(" et ") +
                countText(units, QStringLiteral("unité"), QStringLiteral("unités"));
    return text + QStringLiteral(" avec des objets");
}

// What a family can do with objects about the most frequent confusion.
QString adviceWords(const QList<ParentConfusion>& pairs) {
    if (pairs.isEmpty())
        return {};
    // The pairs must come sorted from parentConfusions. A zero in front is then advised on only
    // when no real misreading qualified.
    const ParentConfusion& top = pairs.first();
    if (top.kind == ConfusionKind::LeadingZero)
        return QStringLiteral("À la maison : écrivez ensemble les nombres, sans zéro devant : %1 "
                              "et non %2.")
            .arg(top.often)
            .arg(readText(top.often, top.often));
    const QString show = QStringLiteral("À la maison : montrez ") + objectsText(top.often);
    const bool tens = top.often >= 10;
    switch (top.kind) {
    case ConfusionKind::UnitsOffByOne:
        return show + (tens ? QStringLiteral(", et faites compter les unités une à une.")
                            : QStringLiteral(", et faites-les compter un à un."));
    case ConfusionKind::TensOffByOne:
        if (tens)
            return show + QStringLiteral(", et faites compter les dizaines de 10 en 10.");
        // Below ten there is no group of ten to count, as when 5 is confused with 15, so the
        // general advice serves.
        break;
    case ConfusionKind::SwappedDigits:
    case ConfusionKind::Other:
    case ConfusionKind::LeadingZero:
        break;
    }
    return show + QStringLiteral(", et demandez combien.");
}
} // namespace

bool hasPlayed(const PupilDetail& detail) {
    return !detail.series.isEmpty();
}

// Filled in stages: level and period need no journal, the rest does. With too few recent answers
// only tooLittle is added, so the fields below stay empty and no advice rests on them.
ParentWording parentWording(const PupilDetail& detail) {
    ParentWording wording;
    if (detail.readable)
        wording.level = levelWords(detail.level);
    wording.period = periodWords(detail);
    if (!detail.hasJournal)
        return wording;
    if (detail.recent.answers < kLeastRecentAnswers) {
        wording.tooLittle = QStringLiteral("pas assez de séries récentes pour en dire plus");
        return wording;
    }
    wording.sure = sureWords(detail);
    wording.practice = practiceWords(detail);
    // The level of the recent answers, not detail.level, because the sentences below rest on those
    // answers. It is not capped as in playedRange: without a row the general sentence is left out.
    const std::optional<LevelRow> row = levelRow(detail.recent.level);
    if (wording.sure.isEmpty() && wording.practice.isEmpty() && row)
        wording.practice = QStringLiteral("s'entraîne à reconnaître les quantités de %1 à %2")
                               .arg(row->mini)
                               .arg(row->maxi);
    // One list serves both, so the advice is always about the first confusion named.
    const QList<ParentConfusion> pairs = parentConfusions(detail.recent);
    wording.confusions = confusionWords(pairs);
    wording.advice = adviceWords(pairs);
    return wording;
}

QString encoreText(const PupilDetail& detail) {
    // Built for tooLittle alone, so that this line and the parent's page share one threshold.
    const ParentWording wording = parentWording(detail);
    if (!wording.tooLittle.isEmpty())
        return QStringLiteral("Pas assez de séries récentes pour en dire plus.");
    if (!detail.hasJournal)
        return {};
    const QString where = QStringLiteral("séries récentes au niveau %1").arg(detail.recent.level);
    // Worked out again rather than taken from wording.practice, which may hold the general
    // "s'entraîne" sentence when nothing is often misread.
    const QList<int> misread = practiceQuantities(detail);
    if (misread.isEmpty())
        return QStringLiteral("Rien de souvent mal lu (%1).").arg(where);
    return QStringLiteral("Se trompe encore souvent sur %1 (%2).").arg(numbersText(misread), where);
}

QString dayInWords(const QDate& day) {
    // The locale is named so that the month is in French whatever the computer's language. The day
    // must be valid; periodWords passes only valid ones.
    const QString month = QLocale(QLocale::French).monthName(day.month());
    return (day.day() == 1 ? QStringLiteral("1er") : QString::number(day.day())) + u' ' + month;
}

void sortByName(QList<PupilDetail>& pupils) {
    QStringList names;
    for (const PupilDetail& pupil : pupils)
        names.append(pupil.name);
    sortFrench(names);
    // Pupils are ordered by where their name stands in the sorted list. Two with the same name get
    // the same position, as indexOf finds the first, and the stable sort keeps them in their
    // earlier order.
    std::ranges::stable_sort(pupils, [&](const PupilDetail& a, const PupilDetail& b) {
        return names.indexOf(a.name) < names.indexOf(b.name);
    });
}
