/*
 * Sums up a journal in one pass over its bytes: a well-formed line feeds the series list, and the
 * others are only counted. One entry is refilled for each line, so memory does not grow with whole
 * entries. The file variant merely finds the bytes, mapped or copied, and hands them to the same
 * pass.
 */
#include "core/journalscan.h"

#include "core/errors.h"
#include "core/journalline.h"

#include <QFile>
#include <QFileInfo>
#include <optional>

JournalGlance glanceAtJournal(QByteArrayView bytes) {
    JournalGlance glance;
    JournalLines lines(bytes);
    std::optional<JournalStamp> lastSeries; // its day is made once, at the end
    JournalEntry entry;
    JournalSeriesList series;
    while (!lines.atEnd()) {
        if (lines.skim(entry)) {
            lastSeries = entry.series;
            series.add(entry);
        } else {
            // The entry may be half filled here, so nothing is taken from it.
            ++glance.skipped;
        }
    }
    if (lastSeries)
        glance.lastSeries = lastSeries->date();
    glance.series = series.series();
    return glance;
}

JournalGlance glanceAtJournalFile(const QString& path) {
    QFile file(path);
    if (!file.exists())
        return {};
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly))
        throw AppError(kAccessDenied);
    // Mapped rather than copied: the pages are read where the system cache holds them.
    if (const qint64 size = file.size(); size > 0) {
        // The mapping ends with file, so the glance runs before returning; when mapping fails,
        // readAll below takes over.
        if (const uchar* mapped = file.map(0, size))
            return glanceAtJournal(QByteArrayView(mapped, size));
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw AppError(kAccessDenied);
    return glanceAtJournal(bytes);
}
