// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "classquantities.h"

#include <QRectF>
#include <QString>
#include <QStringList>

class QPainter;

// The class's grid of quantities as a pupil's page paints it, on the screen and on paper; with
// the earlier period's figures, each cell marked ▲, ▼ or = as the class reads it better, worse
// or the same.
void paintClassGrid(QPainter& painter, const QRectF& area, const ClassQuantities& now,
                    const ClassQuantities* before);

// The mark of a change in a cell; empty when there is nothing to compare.
QString changeMark(ShareChange change);

// The class's most frequent confusions, a line each ("47 lu comme 74 (4 fois, 2 élèves) : les
// dizaines et les unités"); "aucune" when there is none.
QStringList classConfusionLines(const ClassQuantities& quantities);
inline const QString kClassConfusionsTitle =
    QStringLiteral("Confusions les plus fréquentes de la classe");
