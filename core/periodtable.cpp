#include "core/periodtable.h"

#include "core/pupilpage.h"

PupilRow rowInPeriod(PupilRow row, const QList<QDate>& days, const Period& period) {
    QList<int> scores, levels;
    QDate lastDay;
    int undated = 0;
    for (qsizetype i = 0; i < row.scores.size(); ++i) {
        const QDate day = days.value(i);
        undated += day.isNull() ? 1 : 0;
        if (!period.contains(day))
            continue;
        scores.append(row.scores[i]);
        levels.append(row.levels.value(i));
        lastDay = day.isValid() ? day : lastDay;
    }
    row.scores = scores;
    row.levels = levels;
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
    QList<PupilRow> rows = classTable(dataFolder);
    for (PupilRow& row : rows) {
        if (!row.fileName.isEmpty())
            row = rowInPeriod(row, pupilDetail(dataFolder, row.fileName).days, period);
        if (done)
            ++*done;
    }
    return rows;
}

QString undatedText(int undated) {
    if (undated == 0)
        return {};
    return undated == 1 ? QStringLiteral("1 série sans date")
                        : QStringLiteral("%1 séries sans date").arg(undated);
}
