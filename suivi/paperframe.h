// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "classsettings.h"
#include "periods.h"

#include <QDate>
#include <QPageLayout>
#include <QRectF>
#include <QString>

class QPainter;
class QPagedPaintDevice;

// The paper's type, and the smallest any text is printed in.
inline constexpr double kLeastPoints = 9;

// What every printed page says at its top ("CP — Eleves", "imprimé le 16/12/2026") and foot
// ("page 2 sur 5").
struct PaperHeading {
    QString className;
    QDate printedOn;
};

// "CP — Eleves": the Eleves folder's name after its parent's.
QString classLabel(const QString& elevesFolder);
// "CP de Mme Martin — Mme Martin — 2026-2027": what the teacher named, in place of the folder's
// name when she named the class; the folder's name before her name and the year otherwise.
QString classLabel(const QString& elevesFolder, const ClassSettings& settings);

// "CP — Eleves, du 02/11/2026 au 15/11/2026": the class and the period its figures cover.
QString periodLabel(const QString& className, const Period& period);

// "16/12/2026".
QString dayText(const QDate& day);

// Millimetres in the painter's device units, so that a pen is as wide on paper as on screen.
double mm(const QPainter& painter, double millimetres);

// Starts painting on A4 pages in the paper's font; the area inside the margins.
QRectF startPaper(QPagedPaintDevice& device, QPainter& painter,
                  QPageLayout::Orientation orientation);

// The area between the heading and the foot.
QRectF pageBody(const QPainter& painter, const QRectF& page);

// The heading and foot of page `number` of `count`; the area left between them.
QRectF paintPageFrame(QPainter& painter, const QRectF& page, const PaperHeading& heading,
                      int number, int count);
