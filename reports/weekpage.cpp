// SPDX-License-Identifier: GPL-3.0-or-later
#include "weekpage.h"

#include "classrows.h"
#include "levelstats.h"
#include "need.h"
#include "periodtable.h"
#include "recentanswers.h"
#include "wording.h"

#include <algorithm>

// Gathers a class's week into one WeekSummary and words its parts in French. readWeekSummary loads
// the class's rows and its recent answers from the data folder and hands both to weekSummary,
// which reads no file itself. The rows tell who played and who is stuck; the recent answers give
// the misread quantities and the groups. weekSummary applies the period to the rows alone, so the
// recent answers must already have been read for that same period.
Period weekOf(const QDate& today) {
    return periodOf(PeriodChoice::ThisWeek, today);
}

WeekSummary weekSummary(const QList<PupilRow>& rows, const ClassQuantities& recent,
                        const Period& period) {
    WeekSummary week;
    week.period = period;
    for (const PupilRow& row : rows) {
        // The row holds all the pupil's series; seriesIn keeps those of the period for this count.
        const int series = static_cast<int>(seriesIn(row.played, period).series.size());
        if (series > 0)
            week.played.append({row.name, series});
        else
            week.notPlayed.append(row.name);
        // Judged on the whole row, so a pupil who did not play this week can still be listed as
        // blocked.
        const QString blocked = blockedText(row);
        if (!blocked.isEmpty())
            week.blocked.append(row.name + QStringLiteral(" : ") + blocked);
    }
    for (int n = 0; n < kQuantities; ++n) {
        const ClassQuantity& cell = recent.cells[n];
        // A zero in front (07 for 7) stays wrong but is no misreading: it has its own group.
        const auto zeros =
            std::ranges::find(cell.confusions, ConfusionKind::LeadingZero, &Confusion::kind);
        // With 14 answers, 3 right and 2 with a zero in front, 14 - 3 - 2 leaves 9 misreadings.
        const int wrong =
            cell.answered - cell.right - (zeros != cell.confusions.end() ? zeros->count : 0);
        // A quantity seen too few times is left out, whatever its share of errors. Its pupils are
        // filled in below.
        if (wrong > 0 && cell.answered >= kLeastPresentations)
            week.misread.append({n, wrong, cell.answered, {}});
    }
    // Stable, so that quantities equally needed stay in rising order, as the loop above added
    // them.
    std::ranges::stable_sort(week.misread, [](const WeekQuantity& a, const WeekQuantity& b) {
        return moreNeeded(a.wrong, a.answered, b.wrong, b.answered);
    });
    // Cut after the sort, so the most needed remain; the test keeps resize from padding a shorter
    // list with blank entries.
    if (week.misread.size() > kWeekQuantities)
        week.misread.resize(kWeekQuantities);
    // Names are looked up after the cut, for the quantities that are kept.
    for (WeekQuantity& quantity : week.misread) {
        for (const PupilQuantities* pupil : pupilsMisreading(recent, quantity.quantity))
            quantity.pupils.append(pupil->name);
    }
    week.groups = supportGroups(recent);
    return week;
}

WeekSummary readWeekSummary(const QString& dataFolder, const Period& period) {
    return weekSummary(classTable(dataFolder), readRecentQuantities(dataFolder, period, kGroupDays),
                       period);
}

QString playerText(const WeekPlayer& player) {
    // In one pass: a name holding "%2" stays as it is.
    return QStringLiteral("%1 (%2)").arg(
        player.name, countText(player.series, QStringLiteral("série"), QStringLiteral("séries")));
}

QString weekQuantityText(const WeekQuantity& quantity) {
    // The names go in last: a name holding "%2" put in earlier would be taken for a place by the
    // next arg.
    return QStringLiteral("%1 : lu faux %2 fois sur %3 — %4")
        .arg(quantity.quantity)
        .arg(quantity.wrong)
        .arg(quantity.answered)
        .arg(quantity.pupils.join(QStringLiteral(", ")));
}

QString weekGroupText(const SupportGroup& group) {
    // Members are written with their counts, the pupils also concerned by name alone.
    const auto names = [](const QList<GroupMember>& members, bool counts) {
        QStringList words;
        for (const GroupMember& member : members)
            words.append(counts ? QStringLiteral("%1 (%2 fois sur %3)")
                                      .arg(member.name, QString::number(member.times),
                                           QString::number(member.outOf))
                                : member.name);
        return words.join(QStringLiteral(", "));
    };
    QString text = groupTitle(group) + QStringLiteral(" : ") + names(group.members, true) +
                   QStringLiteral(" ; à apporter : ") + numbersText(group.quantities);
    if (!group.alsoConcerned.isEmpty())
        text += QStringLiteral(" ; aussi concernés : ") + names(group.alsoConcerned, false);
    return text;
}
