// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pupilpage.h"

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

class QColor;
class QPainter;

// The charts, painted the same way on the screen, the printer and the PDF; every colour has a
// pattern or a grey level of its own, so that they read in black and white.

// The last scores of a row as small bars, the promotion score as a line.
void paintRecentScores(QPainter& painter, const QRectF& area, const QList<int>& scores);

// Every series in order: its score as a bar, all bars of one width (an open triangle under a
// series without a right answer, which the results file never holds), its level as steps, the
// promotion score's line with its words over the chart, and the days that the journal knows,
// each under its bar; the teacher's changes of the level numbered on dotted lines, their words
// listed under the chart.
void paintSeriesChart(QPainter& painter, const QRectF& area, const PupilDetail& detail);
// The height of that list under the chart.
double seriesChartNotesHeight(QPainter& painter, const PupilDetail& detail);

// The quantities 0-99 in ten rows: share of right answers among answered ones as shade,
// median time of right answers in seconds; a dotted frame inside a cell answered fewer than
// three times; the quantities of the current level framed. A cell's mark, when given, in its
// bottom-left corner. The texts turn white on the darkest shades.
void paintQuantityGrid(QPainter& painter, const QRectF& area, const PupilDetail& detail,
                       const QStringList& marks = {});

// The shade of a share of right answers: one per class of share (shareClass).
QColor shareShade(int right, int answered);
// Each class's shade and words in a row, and that of a cell never answered, going on to a next
// row where area is too narrow; returns the height used.
double paintShareLegend(QPainter& painter, const QRectF& area);
double shareLegendHeight(QPainter& painter, double width);

inline constexpr int kRecentScores = 20;
// The title of the column of their chart.
inline QString recentScoresTitle() {
    return QStringLiteral("%1 dernières séries").arg(kRecentScores);
}
