// SPDX-License-Identifier: GPL-3.0-or-later
#include "messages.h"

QString unrecordedText(const QString& pupil, const QString& why) {
    // One pass, so that a name holding "%1" stays as it is.
    return QStringLiteral("Les résultats de %1 n'ont pas pu être enregistrés : %2").arg(pupil, why);
}

QString unreadHistoryText() {
    return QStringLiteral("son fichier n'a pas pu être lu, et l'enregistrer l'effacerait.");
}
