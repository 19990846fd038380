// SPDX-License-Identifier: GPL-3.0-or-later
#include "messages.h"

#include "presence.h"

#include <QTime>

namespace {
// "9 h 42", on this computer's clock.
QString clockText(const QDateTime& time) {
    // The stamp may carry another computer's UTC offset, so it is brought to local time before the
    // hour is taken.
    const QTime local = time.toLocalTime().time();
    // Only the minute is padded: five past nine gives "9 h 05".
    return QStringLiteral("%1 h %2").arg(local.hour()).arg(local.minute(), 2, 10, QChar(u'0'));
}
} // namespace

QString unrecordedText(const QString& pupil, const QString& why) {
    // One pass, so that a name holding "%1" stays as it is.
    return QStringLiteral("Les résultats de %1 n'ont pas pu être enregistrés : %2").arg(pupil, why);
}

QString refusalText(const QString& pupil, const PresenceStamp& holder) {
    // freshPresence gives a default stamp when the file says nothing readable. The computer is
    // then empty and the time unset, so the time is formatted only when a computer is named.
    const QString where = holder.computer.isEmpty()
                              ? QStringLiteral("sur un autre ordinateur")
                              : QStringLiteral("sur l'ordinateur %1 (depuis %2)")
                                    .arg(holder.computer, clockText(holder.takenAt));
    // Both values go in with one arg call, so a "%2" inside the pupil's name is not filled in.
    return QStringLiteral(
               "%1 joue déjà %2. Un élève ne peut jouer que sur un ordinateur à la fois.")
        .arg(pupil, where);
}

QString silentShareText(bool kept) {
    return QStringLiteral("Le dossier des élèves ne répond pas") +
           (kept ? QStringLiteral(" ; la série est gardée et sera enregistrée dès qu'il répondra.")
                 : QStringLiteral("."));
}
