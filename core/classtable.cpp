/*
 * Builds the class table, one row per pupil, and turns rows into cell texts and CSV. classTable
 * lists the data folder and shares the names among threads that call pupilRow, which fills a row
 * from the results file, then from the journal. An AppError on the way ends up in the row's
 * remark, so one bad file leaves the other rows intact. columnTitle and cellText must agree on the
 * column order, as classCsv takes its fields from both.
 */
#include "core/classtable.h"

#include "core/datafolder.h"
#include "core/errors.h"
#include "core/journal.h"
#include "core/journalscan.h"
#include "core/levelstats.h"
#include "core/resultsfile.h"
#include "core/seriesscores.h"

#include <QDir>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <thread>
#include <vector>

namespace {
constexpr int kPromotionThreshold = 20; // a score above it moves the pupil up
constexpr int kRowsPerThread = 8;       // fewer rows are read faster on one thread
constexpr int kMaxThreads = 4;

// "1 ligne … ignorée", "3 lignes … ignorées".
QString skippedLines(int count, const QString& where) {
    return count == 1 ? QStringLiteral("1 ligne %1 ignorée").arg(where)
                      : QStringLiteral("%1 lignes %2 ignorées").arg(count).arg(where);
}

void addRemark(PupilRow& row, const QString& remark) {
    row.remark += row.remark.isEmpty() ? remark : QStringLiteral(", ") + remark;
}

void readResults(PupilRow& row, const QString& dataFolder) {
    // Both calls come before the first change to the row: should one throw, readable stays false
    // and the scores stay empty.
    const ResultsFile results = readResultsFile(dataFolder + row.fileName);
    const SeriesHistory history = seriesHistory(results);
    row.readable = true;
    row.level = results.level;
    // One append to each list per series: rowInPeriod counts on the same index meaning the same
    // series in both.
    for (const SeriesScore& series : history.series) {
        row.scores.append(series.score);
        row.levels.append(series.level);
    }
    if (history.malformed > 0)
        addRemark(row, skippedLines(history.malformed, QStringLiteral("du fichier de résultats")));
}

void readJournalGlance(PupilRow& row, const QString& dataFolder) {
    const JournalGlance glance = glanceAtJournalFile(journalPath(dataFolder, row.fileName));
    row.lastSeries = glance.lastSeries;
    if (glance.skipped > 0)
        addRemark(row, skippedLines(glance.skipped, QStringLiteral("du journal")));
}

PupilRow undecodableRow(const QByteArray& bytes) {
    PupilRow row;
    row.name = QString::fromUtf8(bytes);
    row.remark = QStringLiteral("nom de fichier qui n'est pas en UTF-8 : fichier non lu");
    return row;
}

// The text of a CSV field, quoted where it holds a separator, a quote or a line break.
QByteArray csvField(const QString& text) {
    QByteArray bytes = text.toUtf8();
    // Searching bytes is enough: in UTF-8, the bytes of an accented letter are all 0x80 or above.
    if (!bytes.contains(';') && !bytes.contains('"') && !bytes.contains('\n') &&
        !bytes.contains('\r'))
        return bytes;
    return '"' + bytes.replace("\"", "\"\"") + '"';
}
} // namespace

std::optional<int> PupilRow::recentMeanTenths() const {
    const qsizetype count = std::min<qsizetype>(scores.size(), kRecentSeries);
    if (count == 0)
        return std::nullopt;
    // The newest scores are at the end; 64 bits keep the sum of five ints from overflowing.
    const qint64 sum = std::accumulate(scores.end() - count, scores.end(), qint64{0});
    // Scores 20, 21 and 21 give 62 * 10 / 3 = 206.67, hence 207, which tenthsText shows as "20,7".
    return static_cast<int>(std::lround(static_cast<double>(sum) * 10 / count));
}

int PupilRow::bestScore() const {
    return scores.isEmpty() ? 0 : *std::ranges::max_element(scores);
}

bool PupilRow::atTopLevel() const {
    return readable && level >= 12;
}

bool PupilRow::lastFiveAboveThreshold() const {
    // The size test must come first: with fewer than five scores, end() - kRecentSeries would lie
    // before the list. A score of exactly 20 is not enough.
    return scores.size() >= kRecentSeries &&
           std::all_of(scores.end() - kRecentSeries, scores.end(),
                       [](int score) { return score > kPromotionThreshold; });
}

bool PupilRow::idleSince(const QDate& today) const {
    // Without a known last series the answer is false. A series on 1 March makes the pupil idle
    // from 15 March.
    return lastSeries.isValid() && lastSeries.daysTo(today) >= kIdleDays;
}

QString dataFolderOf(const QString& elevesFolder) {
    // The final slash is needed: readResults puts the file name straight after the folder.
    return QDir(elevesFolder).filePath(QStringLiteral("KAZOU")) + u'/';
}

PupilRow pupilRow(const QString& dataFolder, const QString& name) {
    PupilRow row;
    row.name = name;
    row.fileName = name;
    try {
        readResults(row, dataFolder);
    } catch (const AppError& error) {
        addRemark(row, error.message());
    }
    if (const QString blocked = blockedText(row); !blocked.isEmpty())
        addRemark(row, blocked);
    // A separate try, so that the last series is still looked up when the results could not be
    // read.
    try {
        readJournalGlance(row, dataFolder);
    } catch (const AppError& error) {
        addRemark(row, QStringLiteral("journal illisible : ") + error.message());
    }
    return row;
}

int classSize(const QString& dataFolder) {
    const FolderListing listing = listDataFolder(dataFolder);
    // Undecodable names count too, as classTable adds a row and a step of done for each.
    return static_cast<int>(listing.players.size() + listing.undecodable.size());
}

QList<PupilRow> classTable(const QString& dataFolder, std::atomic<int>* done) {
    const FolderListing listing = listDataFolder(dataFolder);
    const QStringList& names = listing.players;
    // Sized before the threads start: each then writes only to the indexes it drew from next,
    // without locking, and the rows keep the order of names however the threads interleave.
    // Growing or copying the list meanwhile would break this.
    QList<PupilRow> rows(names.size());
    std::atomic<qsizetype> next = 0;
    const auto work = [&] {
        for (qsizetype i = next++; i < names.size(); i = next++) {
            rows[i] = pupilRow(dataFolder, names[i]);
            if (done)
                ++*done;
        }
    };
    // The count includes the calling thread, hence the loop from 1. With four cores or more, 7
    // pupils give 7 / 8 = 0, raised to 1; 20 give 2; 100 give 12, cut to 4.
    const int threads = static_cast<int>(std::clamp<qsizetype>(
        names.size() / kRowsPerThread, 1, std::min(QThread::idealThreadCount(), kMaxThreads)));
    std::vector<std::jthread> helpers;
    for (int i = 1; i < threads; ++i)
        helpers.emplace_back(work);
    work();
    // Destroying a jthread joins it. This must come before the appends below, which may move the
    // rows that a helper is still writing.
    helpers.clear();
    for (const QByteArray& bytes : listing.undecodable) {
        rows.append(undecodableRow(bytes));
        if (done)
            ++*done;
    }
    return rows;
}

QString tenthsText(int tenths) {
    // The sign is taken apart because -5 / 10 is 0 and would lose it: -5 gives "-0,5".
    const QString sign = tenths < 0 ? QStringLiteral("-") : QString();
    const int magnitude = std::abs(tenths);
    return sign + QString::number(magnitude / 10) + u',' + QString::number(magnitude % 10);
}

QString columnTitle(int column) {
    static const QStringList titles = {QStringLiteral("élève"),
                                       QStringLiteral("niveau"),
                                       QStringLiteral("séries"),
                                       QStringLiteral("dernière série"),
                                       QStringLiteral("dernier score"),
                                       QStringLiteral("meilleur score"),
                                       QStringLiteral("moyenne des 5 dernières"),
                                       QStringLiteral("remarque")};
    return titles.value(column);
}

QString cellText(const PupilRow& row, int column) {
    // Not the same as readable: a results file without series shows its level and 0 series, but no
    // scores. The mean in case 6 is dereferenced only when there is a score, so it has a value.
    const bool played = !row.scores.isEmpty();
    switch (column) {
    case 0:
        return row.name;
    case 1:
        return row.readable ? QString::number(row.level) : QString();
    case 2:
        return row.readable ? QString::number(row.seriesCount()) : QString();
    case 3:
        return row.lastSeries.isValid() ? row.lastSeries.toString(Qt::ISODate) : QString();
    case 4:
        return played ? QString::number(row.scores.last()) : QString();
    case 5:
        return played ? QString::number(row.bestScore()) : QString();
    case 6:
        return played ? tenthsText(*row.recentMeanTenths()) : QString();
    case 7:
        return row.remark;
    default:
        return {};
    }
}

QByteArray csvText(const QString& text) {
    return csvField(text);
}

QByteArray classCsv(const QList<PupilRow>& rows) {
    const auto line = [](const auto& field) {
        QByteArray bytes;
        for (int column = 0; column < kColumns; ++column) {
            if (column > 0)
                bytes += ';';
            bytes += csvField(field(column));
        }
        return bytes + "\r\n";
    };
    QByteArray csv = line(columnTitle);
    for (const PupilRow& row : rows)
        csv += line([&](int column) { return cellText(row, column); });
    return csv;
}
