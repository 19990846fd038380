// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "playedseries.h"

#include <QByteArrayView>
#include <QDate>
#include <QString>

// What the class table needs of a journal: its series, the day of its last line's series and
// how many lines a reader skips. Got by reading each line where it lies without keeping its entry:
// a class's journals hold millions of lines.
struct JournalGlance {
    QDate lastSeries; // null without a well-formed line
    int skipped = 0;
    QList<JournalSeries> series;
    bool operator==(const JournalGlance&) const = default;
};

// Skips and counts lines as the journal's reader does (parseJournal).
JournalGlance glanceAtJournal(QByteArrayView bytes);

// A missing file is an empty journal; throws AppError as readRegularFile does.
JournalGlance glanceAtJournalFile(const QString& path);
