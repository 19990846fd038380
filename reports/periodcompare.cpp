// SPDX-License-Identifier: GPL-3.0-or-later
#include "periodcompare.h"

#include "classtable.h"
#include "wording.h"

namespace {
// Sets each pupil's figures for two periods side by side and turns them into cell texts.
// compareTwoPeriods computes all the figures at once for each pupil; comparisonText then only
// formats them, cell by cell. Titles and texts are tied by column number alone: 0 the name, 1 to 3
// before, 4 to 6 after, 7 to 9 the changes, 10 the undated series. An order changed in one must be
// changed in the other.
QString seriesText(const PeriodFigures& figures) {
    return QString::number(figures.series);
}

// A period without series has no mean: the cell stays empty, where a 0 would read as a score.
QString meanText(const PeriodFigures& figures) {
    return figures.meanTenths ? tenthsText(*figures.meanTenths) : QString();
}

QString levelCell(const PeriodFigures& figures) {
    return figures.level > 0 ? levelText(figures.level) : QString();
}
} // namespace

QList<PupilComparison> compareTwoPeriods(const QList<PupilRow>& rows, const Period& before,
                                         const Period& after) {
    QList<PupilComparison> pupils;
    for (const PupilRow& row : rows) {
        if (!row.fileName.isEmpty())
            pupils.append({row.name, periodFigures(row.played, row.level, before),
                           periodFigures(row.played, row.level, after),
                           seriesIn(row.played, {}).undated});
    }
    return pupils;
}

QString comparisonTitle(int column) {
    static const QStringList titles = {
        QStringLiteral("élève"),           QStringLiteral("séries avant"),
        QStringLiteral("moyenne avant"),   QStringLiteral("niveau avant"),
        QStringLiteral("séries après"),    QStringLiteral("moyenne après"),
        QStringLiteral("niveau après"),    QStringLiteral("séries : écart"),
        QStringLiteral("moyenne : écart"), QStringLiteral("niveau : écart"),
        QStringLiteral("séries sans date")};
    // value() gives an empty string for a column outside the list, as the default case of
    // comparisonText does.
    return titles.value(column);
}

QString comparisonText(const PupilComparison& pupil, int column) {
    // Level 0 means that none was reached by the period's end; a change counted from it, say 0 to
    // 3 shown as "+3", would pass for progress.
    const bool levels = pupil.before.level > 0 && pupil.after.level > 0;
    switch (column) {
    case 0:
        return pupil.name;
    case 1:
        return seriesText(pupil.before);
    case 2:
        return meanText(pupil.before);
    case 3:
        return levelCell(pupil.before);
    case 4:
        return seriesText(pupil.after);
    case 5:
        return meanText(pupil.after);
    case 6:
        return levelCell(pupil.after);
    case 7:
        return changeText(pupil.before.series, pupil.after.series);
    case 8:
        return changeTenthsText(pupil.before.meanTenths, pupil.after.meanTenths);
    case 9:
        return levels ? changeText(pupil.before.level, pupil.after.level) : QString();
    case 10:
        return QString::number(pupil.undated);
    default:
        return {};
    }
}
