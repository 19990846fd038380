// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pupilpage.h"

#include <QRectF>

class QPainter;

// How a pupil's page shares its area: the gap between its parts, the grid's side as a share of
// the width, the chart's share of the height, and whether the speed of recognition goes below
// the grid, the whole width (on paper), or beside it under the confusions (on the screen).
struct PageShape {
    double gap;
    double gridShare;
    double chartShare;
    bool speedBelow = false;
};

// One line of plain text at the top of area, wrapped at its width; the area then starts below it.
void writeLine(QPainter& painter, QRectF& area, const QString& text, bool bold = false);
// The height that writeLine gives that text at that width.
double lineHeight(QPainter& painter, double width, const QString& text, bool bold = false);
// The same, bold and half as large again: a page's title.
void writeTitle(QPainter& painter, QRectF& area, const QString& text);

// A pupil's page, laid out in the area: on the screen, and on paper in the paper's shape. Gives
// back where the quantity grid went (empty without one).
QRectF paintPupilPage(QPainter& painter, const QRectF& area, const PupilDetail& detail);
QRectF paintPupilPage(QPainter& painter, const QRectF& area, const PupilDetail& detail,
                      const PageShape& shape);

// "Niveau 3 — 2 séries jouées", or "Niveau inconnu — 1 série jouée" when the level cannot be
// read.
QString pupilSummary(const PupilDetail& detail);

// "Pas encore de journal…", or the journal's problem; empty when the journal was read.
QString journalNote(const PupilDetail& detail);
