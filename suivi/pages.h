// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pupilpage.h"

#include <QRectF>

class QPainter;

// One line of plain text at the top of area, wrapped at its width; the area then starts below it.
void writeLine(QPainter& painter, QRectF& area, const QString& text, bool bold = false);
// The height that writeLine gives that text at that width.
double lineHeight(QPainter& painter, double width, const QString& text, bool bold = false);
// The same, bold and half as large again: a page's title.
inline constexpr double kTitleScale = 1.5;
void writeTitle(QPainter& painter, QRectF& area, const QString& text);

// Where a pupil's page on the screen put its quantity grid (empty without one), and how far down
// it reached: past the area's bottom when the area is too short, for the view to scroll to.
struct PaintedPupilPage {
    QRectF grid;
    double bottom;
};
// A pupil's page on the screen, laid out in the area's size.
PaintedPupilPage paintPupilPage(QPainter& painter, const QRectF& area, const PupilDetail& detail);

// The lines under a pupil's name: her summary, the remark, the journal's note, what she works
// on and the teacher's word for the parents, those that have words.
QStringList pupilHeadLines(const PupilDetail& detail);

// "Confusions les plus fréquentes" and its lines ("aucune" without any), painted from area's top;
// returns the height used.
double paintConfusions(QPainter& painter, QRectF area, const PupilDetail& detail);
double confusionsHeight(QPainter& painter, double width, const PupilDetail& detail);

// What the grid's shades and the chart's marks mean.
const QString& pupilPageLegend();

// "Niveau 3 — 2 séries jouées", or "Niveau inconnu — 1 série jouée" when the level cannot be
// read.
QString pupilSummary(const PupilDetail& detail);

// "Pas encore de journal…", or the journal's problem; empty when the journal was read.
QString journalNote(const PupilDetail& detail);
