/*
 * Narrows the class table and a pupil's detail to a period. A whole period returns the unfiltered
 * data at once; otherwise everything is read first, then the series are kept or dropped by the day
 * at the same index in the pupil's list of days.
 */
#include "core/periodtable.h"

#include "core/errors.h"
#include "core/parallel.h"

PupilRow rowInPeriod(PupilRow row, const QList<QDate>& days, const Period& period) {
    QList<int> scores, levels;
    QDate lastDay;
    int undated = 0;
    for (qsizetype i = 0; i < row.scores.size(); ++i) {
        const QDate day = days.value(i);
        // A day missing from a shorter list comes back null and counts as undated. Counting before
        // the filter makes the remark cover all the pupil's undated series.
        undated += day.isNull() ? 1 : 0;
        if (!period.contains(day))
            continue;
        scores.append(row.scores[i]);
        levels.append(row.levels.value(i));
        lastDay = day.isValid() ? day : lastDay;
    }
    row.scores = scores;
    row.levels = levels;
    // The journal's date stays if it falls in the period; otherwise the last dated series kept
    // replaces it, or a null date if there is none.
    if (!period.contains(row.lastSeries))
        row.lastSeries = lastDay;
    const QString note = undatedText(undated);
    if (!note.isEmpty())
        row.remark = row.remark.isEmpty() ? note : row.remark + QStringLiteral(", ") + note;
    return row;
}

QList<PupilRow> classTableIn(const QString& dataFolder, const Period& period,
                             std::atomic<int>* done) {
    if (period.whole())
        return classTable(dataFolder, done);
    // done is not passed on: each row counts once, after its filtering below.
    QList<PupilRow> rows = classTable(dataFolder);
    forEachOnThreads(rows.size(), [&](qsizetype i) {
        PupilRow& row = rows[i];
        // A row without a file name has no days to look up; it stays as it is but still counts in
        // done.
        if (!row.fileName.isEmpty())
            row = rowInPeriod(row, pupilDetail(dataFolder, row.fileName).days, period);
        if (done)
            ++*done;
    });
    return rows;
}

PupilDetail pupilDetailIn(const QString& dataFolder, const QString& name, const Period& period) {
    PupilDetail detail = pupilDetail(dataFolder, name);
    if (period.whole())
        return detail;
    QList<SeriesScore> series;
    QList<QDate> days;
    for (qsizetype i = 0; i < detail.series.size(); ++i) {
        if (period.contains(detail.days.value(i))) {
            series.append(detail.series[i]);
            days.append(detail.days.value(i));
        }
    }
    detail.series = series;
    detail.days = days;
    QList<JournalEntry> entries;
    try {
        entries = entriesIn(readJournal(journalPath(dataFolder, name)).entries, period);
    } catch (const AppError&) {
        // Already in the page's journalProblem.
    }
    // Recomputed from the period's entries alone; after a failed read the list is empty, so no
    // figures of the whole journal remain.
    detail.grid = quantityGrid(entries);
    detail.confusions = frequentConfusions(entries, kShownConfusions);
    return detail;
}

QString undatedText(int undated) {
    if (undated == 0)
        return {};
    return undated == 1 ? QStringLiteral("1 série sans date")
                        : QStringLiteral("%1 séries sans date").arg(undated);
}
