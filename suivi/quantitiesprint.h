// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "classquantities.h"
#include "paperframe.h"
#include "periods.h"

class QPagedPaintDevice;

// An earlier period's figures, which each quantity of the page is compared with.
struct EarlierQuantities {
    const ClassQuantities& quantities;
    Period period;
};

// The class per quantity on one A4 sheet, upright, under the class's heading: the grid (with
// each cell's change since the earlier period, when given), its legend and the class's most
// frequent confusions.
void printClassQuantities(QPagedPaintDevice& device, const ClassQuantities& quantities,
                          const PaperHeading& heading, const EarlierQuantities* earlier = nullptr);

// "La classe par quantité — CP — Eleves": the PDF's title.
QString quantitiesTitle(const QString& className);
