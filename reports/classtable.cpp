// SPDX-License-Identifier: GPL-3.0-or-later
#include "classtable.h"

#include "levels.h"
#include "wording.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {
// The text of a CSV field, quoted where it holds a separator, a quote or a line break. Other
// control characters (a NUL read from a file) become replacement marks: a spreadsheet may
// cut the line at them.
QByteArray csvField(QString text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i); // read without a copy: few cells hold one
        // Tabs are control characters too and are replaced. Line breaks are kept, since the
        // quoting below takes care of them. The text is a copy, so the caller's string does not
        // change.
        if (c.category() == QChar::Other_Control && c != u'\n' && c != u'\r')
            text[i] = QChar::ReplacementCharacter;
    }
    QByteArray bytes = text.toUtf8();
    // Done before the quoting, so that the apostrophe lands inside the quotes: -5;a becomes
    // "'-5;a".
    if (!bytes.isEmpty() && QByteArrayView("=+-@").contains(bytes.front()))
        bytes.prepend('\'');
    if (!bytes.contains(';') && !bytes.contains('"') && !bytes.contains('\n') &&
        !bytes.contains('\r'))
        return bytes;
    // Inner quotes are doubled, then the whole is wrapped: a;"b" becomes "a;""b""".
    return '"' + bytes.replace("\"", "\"\"") + '"';
}
} // namespace

std::optional<int> PupilRow::recentMeanTenths() const {
    const qsizetype count = std::min<qsizetype>(scores.size(), kRecentSeries);
    if (count == 0)
        return std::nullopt;
    // Takes the tail of the list, where the latest scores are. For 12, 15 and 14 the sum is 41,
    // and 410 / 3 rounds to 137, meaning 13.7.
    const qint64 sum = std::accumulate(scores.end() - count, scores.end(), qint64{0});
    return static_cast<int>(std::lround(static_cast<double>(sum) * 10 / count));
}

int PupilRow::bestScore() const {
    // The test for an empty list must come first: max_element would return the end, which cannot
    // be dereferenced. A 0 can therefore also mean that nothing was played.
    return scores.isEmpty() ? 0 : *std::ranges::max_element(scores);
}

bool PupilRow::atTopLevel() const {
    return readable && level >= kTopLevel;
}

bool PupilRow::lastFiveAboveThreshold() const {
    // The size is tested first because, with fewer than five scores, end() - kRecentSeries would
    // point before the list. Such a pupil gets false, however good the scores.
    return scores.size() >= kRecentSeries &&
           std::all_of(scores.end() - kRecentSeries, scores.end(), promotes);
}

bool PupilRow::idleSince(const QDate& today) const {
    // Without a known last day the answer is false, so a pupil who never played is not reported as
    // idle. For a last series on 1 March, 14 March gives false and 15 March, 14 days later, gives
    // true.
    return lastSeries.isValid() && lastSeries.daysTo(today) >= kIdleDays;
}

QString columnTitle(Column column) {
    // There is no default label, so a compiler that checks switches over enums can point out a
    // column added without its title.
    switch (column) {
    case Column::Name:
        return QStringLiteral("élève");
    case Column::Level:
        return QStringLiteral("niveau");
    case Column::Series:
        return QStringLiteral("séries");
    case Column::LastSeries:
        return QStringLiteral("dernière série");
    case Column::LastScore:
        return QStringLiteral("dernier score");
    case Column::BestScore:
        return QStringLiteral("meilleur score");
    case Column::Mean:
        return QStringLiteral("moyenne des %1 dernières").arg(kRecentSeries);
    case Column::WeekSeries:
        return QStringLiteral("séries cette semaine");
    case Column::WeekMinutes:
        return QStringLiteral("minutes cette semaine");
    case Column::Trend:
        return QStringLiteral("tendance");
    case Column::Remark:
        return QStringLiteral("remarque");
    }
    return {};
}

QString cellText(const PupilRow& row, Column column) {
    // Guards the cells that need at least one score: last() on an empty list and the mean's
    // optional without a value must not be reached.
    const bool played = !row.scores.isEmpty();
    switch (column) {
    case Column::Name:
        return row.name;
    case Column::Level:
        // An empty cell says that the level is unknown; the 0 held in the row would look like a
        // real level.
        return row.readable ? QString::number(row.level) : QString();
    case Column::Series:
        // 0 in a period without a series, even where the level line does not read.
        return row.readable || row.seriesRead || row.seriesCount() > 0
                   ? QString::number(row.seriesCount())
                   : QString();
    case Column::LastSeries:
        return row.lastSeries.isValid() ? row.lastSeries.toString(Qt::ISODate) : QString();
    case Column::LastScore:
        return played ? QString::number(row.scores.last()) : QString();
    case Column::BestScore:
        return played ? QString::number(row.bestScore()) : QString();
    case Column::Mean:
        return played ? tenthsText(*row.recentMeanTenths()) : QString();
    // 0 too where the series were read, as for the whole time's count.
    case Column::WeekSeries:
        return row.readable || row.seriesRead || played ? QString::number(row.recent.weekSeries)
                                                        : QString();
    case Column::WeekMinutes:
        return row.readable || row.seriesRead || played ? minutesText(row.recent.weekSeconds)
                                                        : QString();
    case Column::Trend:
        return trendMark(row.recent.trend);
    case Column::Remark:
        return row.remark;
    }
    return {};
}

QByteArray csvText(const QString& text) {
    return csvField(text);
}

QByteArray classCsv(const QList<PupilRow>& rows) {
    // Builds the header and the pupils' lines alike from a function giving each column's text, so
    // titles and values cannot fall out of order.
    const auto line = [](const auto& field) {
        QByteArray bytes;
        for (const Column column : kCsvColumns) {
            // Comparing with the first column works as long as kCsvColumns lists each column once.
            if (column != kCsvColumns.front())
                bytes += ';';
            bytes += csvField(field(column));
        }
        return bytes + "\r\n";
    };
    QByteArray csv = line(columnTitle);
    for (const PupilRow& row : rows)
        csv += line([&](Column column) { return cellText(row, column); });
    return csv;
}
