// SPDX-License-Identifier: GPL-3.0-or-later
#include "journalscan.h"

#include "journalline.h"
#include "regularfile.h"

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
            ++glance.skipped;
        }
    }
    if (lastSeries)
        glance.lastSeries = lastSeries->date();
    glance.series = series.series();
    return glance;
}

JournalGlance glanceAtJournalFile(const QString& path) {
    // Copied rather than mapped: a mapped file that shrinks under the reader kills it.
    const std::optional<QByteArray> bytes = readRegularFile(path);
    return bytes ? glanceAtJournal(*bytes) : JournalGlance{};
}
