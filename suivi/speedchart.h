// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "speedtrend.h"

#include <QRectF>
#include <QString>

class QPainter;

// The median time of right answers month by month, a line per range of quantities; each range
// has its own dash and mark besides its colour, so that the chart reads in black and white.
void paintSpeedChart(QPainter& painter, const QRectF& area, const SpeedTrend& trend);

// A titled part of a page: the sentences (each after subject, "La classe " for instance), the
// chart, then how the speed is measured when asked for, kept within area, whose top then moves
// below it. Nothing without a figure; no chart in too little room.
void paintSpeedPart(QPainter& painter, QRectF& area, const SpeedTrend& trend,
                    const QString& subject, double chartHeight, bool withRule = true);
// The height paintSpeedPart takes at that width.
double speedPartHeight(QPainter& painter, double width, const SpeedTrend& trend,
                       const QString& subject, double chartHeight, bool withRule = true);
