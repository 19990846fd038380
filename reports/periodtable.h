// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "classtable.h"
#include "periods.h"
#include "pupilpage.h"

#include <QList>
#include <atomic>

// The class table over a period: each row keeps the series of the period only, and says how
// many of its series have no day (played before the journal existed).

PupilRow rowInPeriod(PupilRow row, const Period& period);
QList<PupilRow> rowsInPeriod(QList<PupilRow> rows, const Period& period);

// The class table as classTable reads it, with each row's recent play on that day, then kept to
// the period.
QList<PupilRow> classTableIn(const QString& dataFolder, const Period& period,
                             std::atomic<int>* done = nullptr,
                             const QDate& today = QDate::currentDate());

// A pupil's page over the period: its series, grid, confusions and the teacher's changes of her
// level.
PupilDetail pupilDetailIn(const QString& dataFolder, const QString& name, const Period& period);

// "2 séries sans date" ; empty when none.
QString undatedText(int undated);
