// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowtitle.h"

// Joins the pieces with + rather than places, so a name holding "%1" stays as it is.
QString playerTitle(const QString& joueur, int niveau) {
    return QStringLiteral(" Identifier une quantité en constellation. Tu es ") + joueur +
           QStringLiteral(" et tu joues au niveau ") + QString::number(niveau) + u'.';
}
