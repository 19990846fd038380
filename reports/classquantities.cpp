// SPDX-License-Identifier: GPL-3.0-or-later
#include "classquantities.h"

#include "classtable.h"
#include "datafolder.h"
#include "errors.h"
#include "journalline.h"
#include "median.h"
#include "parallel.h"
#include "recentanswers.h"
#include "regularfile.h"
#include "resultsfile.h"
#include "wording.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <vector>

namespace {
constexpr int kShownMisreadings = 3;
constexpr double kSameShare = 0.1; // a smaller change in share reads as the same

// A pupil's journal, or none when it cannot be read: the pupil's page says why, and the
// class's figures go on without it.
void readPupilAnswers(const QString& dataFolder, const QString& name,
                      std::vector<GridAnswer>& answers) {
    try {
        readGridAnswers(journalPath(dataFolder, name), answers);
    } catch (const AppError&) {
        // Answers read before the failure, or left in a reused buffer by another pupil, must not
        // count as this one's.
        answers.clear();
    }
}

PupilQuantities pupilQuantitiesIn(const QString& name, const std::vector<GridAnswer>& answers,
                                  const Period& period, bool speed) {
    // A whole period keeps all the answers, so the copy below is spared.
    if (period.whole())
        return pupilQuantities(name, answers, speed);
    std::vector<GridAnswer> within;
    std::ranges::copy_if(answers, std::back_inserter(within), [&](const GridAnswer& answer) {
        // An answer carries its day as a Julian day number, turned into a date for the period.
        return period.contains(QDate::fromJulianDay(answer.day));
    });
    return pupilQuantities(name, within, speed);
}

} // namespace

bool PupilQuantities::inDifficulty(int quantity) const {
    return readsBadly(grid[quantity], quantity);
}

bool PupilQuantities::wrongAtLeastOnce(int quantity) const {
    return misreadOnce(grid[quantity], quantity);
}

QList<Confusion> PupilQuantities::confusionsOf(int quantity) const {
    QList<Confusion> found;
    for (const Confusion& confusion : confusions) {
        if (confusion.shown == quantity)
            found.append(confusion);
    }
    // The order of the pupil's own list is kept.
    return found;
}

PupilQuantities pupilQuantities(const QString& name, std::span<const GridAnswer> answers,
                                bool speed) {
    PupilQuantities pupil;
    pupil.name = name;
    pupil.grid = quantityGrid(answers);
    // Drawn from the grid, so the grid must be made first.
    pupil.confusions = frequentConfusions(pupil.grid);
    // When the speed is not asked for, the trend keeps its default value.
    if (speed)
        pupil.speed = speedTrend(answers);
    // Counted by the number shown, the same index as the grid's cells.
    for (const GridAnswer& answer : answers)
        ++pupil.shown[answer.number];
    return pupil;
}

ClassQuantities classQuantities(QList<PupilQuantities> pupils) {
    ClassQuantities quantities;
    // The class's time is the median of the pupils' medians, so a pupil who answered much weighs
    // no more than another: 1200, 1500 and 4000 ms give 1500.
    std::array<std::vector<int>, kQuantities> medians;
    // Keyed by the quantity shown, then the answer given. The map's order also settles ties in the
    // sorts below.
    std::map<std::pair<int, int>, ClassConfusion> confusions;
    for (const PupilQuantities& pupil : pupils) {
        for (int n = 0; n < kQuantities; ++n) {
            const QuantityCell& cell = pupil.grid[n];
            ClassQuantity& total = quantities.cells[n];
            total.shown += pupil.shown[n];
            // Answers are summed, not shares: 3 right of 4 and 1 of 6 make 4 of 10. The last two
            // totals count pupils instead, and `pupils` only those to whom the quantity was shown.
            total.right += cell.right;
            total.answered += cell.answered;
            total.pupils += pupil.shown[n] > 0 ? 1 : 0;
            total.inDifficulty += pupil.inDifficulty(n) ? 1 : 0;
            // A negative median means that the pupil has no time for this quantity.
            if (cell.medianMs >= 0)
                medians[n].push_back(cell.medianMs);
        }
        for (const Confusion& confusion : pupil.confusions) {
            ClassConfusion& total = confusions[{confusion.shown, confusion.answered}];
            // The first pupil with this pair sets it up with a count of 0, since his own count is
            // added just below. If one pupil read 7 as 8 three times and another twice, the count
            // is 5 and the pupils 2. The number of pupils relies on a pair appearing once at most
            // in a pupil's list.
            if (total.pupils == 0)
                total.confusion = {confusion.shown, confusion.answered, 0, confusion.kind};
            total.confusion.count += confusion.count;
            ++total.pupils;
        }
    }
    for (int n = 0; n < kQuantities; ++n) {
        // A quantity without a single time keeps the cell's default median.
        if (!medians[n].empty())
            quantities.cells[n].medianMs = medianOf(medians[n]);
    }
    // One pass fills both the class's list, which has the number of pupils, and the list of the
    // quantity shown, which has the confusion alone.
    for (const auto& [pair, confusion] : confusions) {
        quantities.confusions.append(confusion);
        quantities.cells[pair.first].confusions.append(confusion.confusion);
    }
    // The sort is stable: equally frequent confusions stay in the map's order, by quantity shown
    // and then by answer, whatever the order of the pupils.
    std::ranges::stable_sort(quantities.confusions, [](const auto& a, const auto& b) {
        return mostFrequentFirst(a.confusion, b.confusion);
    });
    for (ClassQuantity& cell : quantities.cells)
        std::ranges::stable_sort(cell.confusions, mostFrequentFirst);
    // These pointers look into `pupils`, so the class's trend is made before the list is moved
    // into the result.
    QList<const SpeedTrend*> speeds;
    for (const PupilQuantities& pupil : pupils)
        speeds.append(&pupil.speed);
    quantities.speed = classSpeedTrend(speeds);
    quantities.pupils = std::move(pupils);
    return quantities;
}

namespace {
// Reads every pupil's journal once, on a few threads, and makes his figures of his answers.
template <typename Figures>
ClassQuantities readPupils(const QString& dataFolder, std::atomic<int>* done,
                           QList<PupilAnswers>* kept, const Figures& figures) {
    const QStringList names = listDataFolder(dataFolder).players;
    // The lists get their full size before the threads start: each job then writes only its own
    // place, without a lock, and the results stay in the order of the names.
    QList<PupilQuantities> pupils(names.size());
    if (kept)
        *kept = QList<PupilAnswers>(names.size());
    // Each thread writes its items through these pointers: no list is detached on a thread.
    PupilQuantities* const pupil = pupils.data();
    // Null when the caller keeps no answers; the jobs test it before they write.
    PupilAnswers* const keptPupil = kept ? kept->data() : nullptr;
    forEachOnThreads(names.size(), [&](qsizetype i) {
        // Answers not kept share one buffer per thread, for the same reason as the bytes.
        static thread_local std::vector<GridAnswer> reused;
        // Answers to be kept need a vector of their own, as it is moved into the caller's list;
        // otherwise the thread's buffer serves again for its next pupil.
        std::vector<GridAnswer> own;
        std::vector<GridAnswer>& answers = kept ? own : reused;
        readPupilAnswers(dataFolder, names[i], answers);
        // The figures must be made before the move below, which empties `own`.
        pupil[i] = figures(names[i], answers);
        if (keptPupil)
            keptPupil[i] = {names[i], std::move(own)};
        // Counted once the pupil's figures are in place; atomic, as several threads add to it.
        if (done)
            ++*done;
    });
    // The pupils are added up here, after the loop, so the totals need no lock.
    return classQuantities(std::move(pupils));
}

// Only line 2 of the results file counts here: the class table would read the journals again.
int fileLevel(const QString& dataFolder, const QString& name) {
    try {
        // The name is joined on directly: dataFolder must end with its separator, as
        // "./Eleves/KAZOU/" does.
        return readResultsFile(dataFolder + name).level;
    } catch (const AppError&) {
        return 0; // the journal's last level then
    }
}
} // namespace

// The period narrows the figures only: what goes into `kept` is each pupil's whole journal, which
// classQuantitiesIn() can then count over another period.
ClassQuantities readClassQuantities(const QString& dataFolder, const Period& period,
                                    std::atomic<int>* done, QList<PupilAnswers>* kept, bool speed) {
    return readPupils(dataFolder, done, kept, [&](const QString& name, const auto& answers) {
        return pupilQuantitiesIn(name, answers, period, speed);
    });
}

ClassQuantities readRecentQuantities(const QString& dataFolder, const Period& period, int days,
                                     QList<PupilAnswers>* kept) {
    return readPupils(dataFolder, nullptr, kept, [&](const QString& name, const auto& answers) {
        // Read once and used twice, so that the choice of the recent answers and the advised level
        // start from the same level. adviceLevel() receives all the answers, not only the recent
        // ones.
        const int level = fileLevel(dataFolder, name);
        PupilQuantities pupil = pupilQuantities(name, recentAnswers(answers, level, period, days));
        pupil.level = adviceLevel(answers, level, period);
        return pupil;
    });
}

// Works on answers already in memory, so that a change of period opens no file.
ClassQuantities classQuantitiesIn(const QList<PupilAnswers>& pupils, const Period& period,
                                  bool speed) {
    QList<PupilQuantities> figures(pupils.size());
    // Taken before the threads start, so that none of them detaches the list.
    PupilQuantities* const figure = figures.data();
    forEachOnThreads(pupils.size(), [&](qsizetype i) {
        figure[i] = pupilQuantitiesIn(pupils[i].name, pupils[i].answers, period, speed);
    });
    return classQuantities(std::move(figures));
}

QList<const PupilQuantities*> pupilsMisreading(const ClassQuantities& quantities, int quantity) {
    // The pointers look into `quantities`, which must outlive the list returned and stay unchanged
    // meanwhile.
    QList<const PupilQuantities*> found;
    for (const PupilQuantities& pupil : quantities.pupils) {
        if (pupil.wrongAtLeastOnce(quantity))
            found.append(&pupil);
    }
    const auto share = [quantity](const PupilQuantities* pupil) {
        // The division relies on wrongAtLeastOnce() having left out the pupils without an answer.
        return double(pupil->grid[quantity].right) / pupil->grid[quantity].answered;
    };
    // The lowest share comes first: 2 right of 8 goes before 3 of 4. Equal shares keep the order
    // of the class.
    std::ranges::stable_sort(found,
                             [&](const auto* a, const auto* b) { return share(a) < share(b); });
    return found;
}

QString shareText(int right, int answered) {
    // Without an answer there is no share: an empty text, not a zero.
    if (answered == 0)
        return {};
    // Rounds to the nearest hundredth in whole numbers, a half going up: 2 of 3 gives (400 + 3) /
    // 6 = 67, and 1 of 8 gives (200 + 8) / 16 = 13. The 64 bits keep the product by 200 from
    // overflowing.
    const auto hundredths =
        static_cast<int>((qint64{right} * 200 + answered) / (qint64{2} * answered));
    return decimalText(hundredths, 2);
}

QuantityGroup quantityGroup(const ClassQuantities& quantities, int quantity) {
    QuantityGroup group;
    // Only pupils who misread the quantity at least once are sorted into the two lists, and each
    // list keeps the lowest share first. The pointers look into `quantities` here too.
    for (const PupilQuantities* pupil : pupilsMisreading(quantities, quantity))
        (pupil->inDifficulty(quantity) ? group.readingBadly : group.others).append(pupil);
    return group;
}

QString misreadingsText(const QList<Confusion>& confusions) {
    QStringList parts;
    // first() must not be asked for more than the list holds, hence the minimum. The list is
    // expected with the most frequent first, as classQuantities() leaves it.
    for (const Confusion& confusion :
         confusions.first(std::min<qsizetype>(confusions.size(), kShownMisreadings)))
        parts.append(QStringLiteral("%1 ×%2")
                         .arg(readText(confusion.shown, confusion.answered))
                         .arg(confusion.count));
    // No confusion gives an empty text rather than a lone "lu", and quantityToolTip() relies on
    // it.
    return parts.isEmpty() ? QString() : QStringLiteral("lu ") + parts.join(QStringLiteral(", "));
}

QString quantityToolTip(const ClassQuantities& quantities, int quantity) {
    const ClassQuantity& cell = quantities.cells[quantity];
    if (cell.shown == 0)
        return QStringLiteral("%1 : jamais présenté").arg(quantity);
    // The verb follows the number of pupils in difficulty: French keeps the singular for 0 as for
    // 1.
    const QString text =
        QStringLiteral("%1 : %2 sur %3 ; %4 sur %5 %6")
            .arg(quantity)
            .arg(countText(cell.right, QStringLiteral("juste"), QStringLiteral("justes")))
            .arg(cell.answered)
            .arg(countText(cell.inDifficulty, QStringLiteral("élève"), QStringLiteral("élèves")))
            .arg(cell.pupils)
            .arg(cell.inDifficulty < 2 ? QStringLiteral("la lit mal")
                                       : QStringLiteral("la lisent mal"));
    const QString misread = misreadingsText(cell.confusions);
    return misread.isEmpty() ? text : text + QStringLiteral(" ; ") + misread;
}

ShareChange shareChange(const ClassQuantity& before, const ClassQuantity& after) {
    // With no answer on one side there is nothing to compare, and the division below would be by
    // zero.
    if (before.answered == 0 || after.answered == 0)
        return ShareChange::None;
    // A difference between shares, not a ratio: from 12 of 20 to 15 of 20 is 0.15, so Better; from
    // 12 to 13 of 20 is 0.05, so Same.
    const double change =
        double(after.right) / after.answered - double(before.right) / before.answered;
    if (change >= kSameShare)
        return ShareChange::Better;
    if (change <= -kSameShare)
        return ShareChange::Worse;
    return ShareChange::Same;
}

QString shareChangeText(ShareChange change) {
    // No default case, so that a compiler can warn when a new value is left out; None goes on to
    // the text at the end.
    switch (change) {
    case ShareChange::Better:
        return QStringLiteral("mieux lue");
    case ShareChange::Worse:
        return QStringLiteral("moins bien lue");
    case ShareChange::Same:
        return QStringLiteral("lue de même");
    case ShareChange::None:
        break;
    }
    return QStringLiteral("pas de comparaison possible");
}

QByteArray quantitiesCsv(const ClassQuantities& quantities) {
    QByteArray csv = QStringLiteral("quantité;présentée;répondue;juste;part juste;temps médian (s);"
                                    "élèves;élèves en difficulté;confusions\r\n")
                         .toUtf8();
    // A quantity never shown has its line too, so the table always has the same number of lines.
    for (int n = 0; n < kQuantities; ++n) {
        const ClassQuantity& cell = quantities.cells[n];
        QStringList confusions;
        // All the confusions are written, where the tooltip stops at three.
        for (const Confusion& confusion : cell.confusions)
            confusions.append(QStringLiteral("%1 ×%2 (%3)")
                                  .arg(readText(confusion.shown, confusion.answered))
                                  .arg(confusion.count)
                                  .arg(confusionKindText(confusion.kind)));
        // The nine fields follow the order of the header above: a column added to one must be
        // added to the other. A negative median leaves its field empty; otherwise it is rounded to
        // tenths of a second, 1449 ms giving 14 tenths and 1450 ms giving 15.
        const QStringList fields = {QString::number(n),
                                    QString::number(cell.shown),
                                    QString::number(cell.answered),
                                    QString::number(cell.right),
                                    shareText(cell.right, cell.answered),
                                    cell.medianMs < 0 ? QString()
                                                      : tenthsText((cell.medianMs + 50) / 100),
                                    QString::number(cell.pupils),
                                    QString::number(cell.inDifficulty),
                                    confusions.join(QStringLiteral(", "))};
        QByteArrayList line;
        // Each field goes through csvText() before the join, the confusions included.
        for (const QString& field : fields)
            line.append(csvText(field));
        csv += line.join(';') + "\r\n";
    }
    return csv;
}
