// SPDX-License-Identifier: GPL-3.0-or-later
#include "periodtable.h"

#include "classrows.h"
#include "errors.h"
#include "levelstats.h"
#include "recentanswers.h"
#include "weekactivity.h"
#include "wording.h"

namespace {
// The level shown for the period: reached at its end, or before any series the level the pupil
// first played at.
int levelShown(const QList<PlayedSeries>& all, int fileLevel, const Period& period) {
    // 0 here means that nothing was played by the period's end. The list must be the uncut one: in
    // a list already kept to the period, first() would no longer be the pupil's first series.
    if (const int atEnd = levelAtEnd(all, fileLevel, period); atEnd > 0)
        return atEnd;
    return all.isEmpty() ? fileLevel : all.first().level;
}

// The row's level and its "bloqué" judged at the period's end, not today. The remark names today's
// "bloqué" last (pupilRow adds it after the files' remarks).
void levelAtPeriodEnd(PupilRow& row, const QString& blockedToday, const QList<PlayedSeries>& all,
                      const Period& period) {
    // An unreadable row keeps its level and its remark as they are.
    if (!row.readable)
        return;
    // Only the end of the remark is cut, with the separator before it: "A, B" becomes "A" when B
    // is today's text, and a remark that is B alone becomes empty.
    if (!blockedToday.isEmpty() && row.remark.endsWith(blockedToday)) {
        row.remark.chop(blockedToday.size());
        if (row.remark.endsWith(QStringLiteral(", ")))
            row.remark.chop(2);
    }
    // The row still holds the results file's level when it is passed in. It must be replaced
    // before blockedText is called, so that the text is judged on the period's level.
    row.level = levelShown(all, row.level, period);
    const QString blocked = blockedText(row);
    if (!blocked.isEmpty())
        row.remark = row.remark.isEmpty() ? blocked : row.remark + QStringLiteral(", ") + blocked;
}
} // namespace

PupilRow rowInPeriod(PupilRow row, const Period& period) {
    if (period.whole())
        return row;
    // The full history, kept because row.played is cut below while the level at the period's end
    // depends on the series before the period too.
    const QList<PlayedSeries> all = row.played;
    // Taken while the row is still untouched, so that it can match the text already in the remark;
    // after the cut it could differ and the old text would stay.
    const QString blockedToday = blockedText(row);
    const SeriesInPeriod kept = seriesIn(row.played, period);
    row.played = kept.series;
    // Both lists are rebuilt from the kept series, so that one index names the same series in
    // played, scores and levels.
    row.scores.clear();
    row.levels.clear();
    QDate lastDay;
    for (const PlayedSeries& played : row.played) {
        row.scores.append(played.score);
        row.levels.append(played.level);
        lastDay = played.day.isValid() ? played.day : lastDay;
    }
    // When the row's own last day falls outside, the last kept series gives it; the date is null
    // when none was kept.
    if (!period.contains(row.lastSeries))
        row.lastSeries = lastDay;
    levelAtPeriodEnd(row, blockedToday, all, period);
    // Added after levelAtPeriodEnd, which looks for today's text at the very end of the remark and
    // would miss it behind this note.
    const QString note = undatedText(kept.undated);
    if (!note.isEmpty())
        row.remark = row.remark.isEmpty() ? note : row.remark + QStringLiteral(", ") + note;
    return row;
}

QList<PupilRow> rowsInPeriod(QList<PupilRow> rows, const Period& period) {
    if (!period.whole()) {
        for (PupilRow& row : rows)
            row = rowInPeriod(std::move(row), period);
    }
    return rows;
}

QList<PupilRow> classTableIn(const QString& dataFolder, const Period& period,
                             std::atomic<int>* done, const QDate& today) {
    // The cut comes last: withRecentPlay receives rows that still hold all their series.
    return rowsInPeriod(withRecentPlay(classTable(dataFolder, done), today), period);
}

PupilDetail pupilDetailIn(const QString& dataFolder, const QString& name, const Period& period) {
    PupilDetail detail = pupilDetail(dataFolder, name);
    if (period.whole())
        return detail;
    // Set aside because detail.level is overwritten next, while recentReading below needs the
    // file's level.
    const int fileLevel = detail.level;
    // Must come before the series are cut on the next line, since levelShown needs them all.
    detail.level = levelShown(detail.series, detail.level, period);
    detail.series = seriesIn(detail.series, period).series;
    QList<LevelNote> notes;
    for (const LevelNote& note : std::as_const(detail.levelNotes)) {
        if (period.contains(note.at.date()))
            notes.append(note);
    }
    detail.levelNotes = notes;
    // The journal is read again because the detail holds only figures already computed, not the
    // answers behind them.
    std::vector<GridAnswer> all;
    try {
        readGridAnswers(journalPath(dataFolder, name), all);
    } catch (const AppError&) {
        // Already in the page's journalProblem.
    }
    std::vector<GridAnswer> within;
    // An answer holds its day as a Julian day number, turned back into a date for the test.
    std::ranges::copy_if(all, std::back_inserter(within), [&](const GridAnswer& answer) {
        return period.contains(QDate::fromJulianDay(answer.day));
    });
    // The whole journal's figures are replaced here; the confusions are drawn from the new grid,
    // so they must follow it.
    detail.grid = quantityGrid(within);
    detail.speed = speedTrend(within);
    detail.confusions = frequentConfusions(detail.grid, kShownConfusions);
    // The advice needs to know of the series after the period too: they tell the level then.
    detail.recent = recentReading(all, fileLevel, period);
    return detail;
}

QString undatedText(int undated) {
    if (undated == 0)
        return {};
    return countText(undated, QStringLiteral("série sans date"),
                     QStringLiteral("séries sans date"));
}
