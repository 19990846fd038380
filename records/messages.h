// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

struct PresenceStamp;

// The sentences that the pupils' program shows beyond the original window's own texts: its
// messages and its questions. The original's fault words ("File not found", "Access denied",
// "Disk Full") stay as they stand, inside them.

// A series that could not be recorded, and why: a fault's words, or a sentence.
QString unrecordedText(const QString& pupil, const QString& why);
// Why a series is not recorded over a results file that could not be read.
inline const QString kUnreadHistory =
    QStringLiteral("son fichier n'a pas pu être lu, et l'enregistrer l'effacerait.");

// Another computer plays for the pupil: where, and since when when it says.
QString refusalText(const QString& pupil, const PresenceStamp& holder);

// The data folder does not answer; `kept` when something waits to be written there.
QString silentShareText(bool kept);

// Asked on closing when a series' results, or only its answers, could not be recorded; and the
// question's two buttons.
inline const QString kUnrecordedQuestion = QStringLiteral(
    "Les résultats de cette série n'ont pas pu être enregistrés. Fermer quand même ?");
inline const QString kUnjournalledQuestion = QStringLiteral(
    "Les réponses de cette série n'ont pas pu être enregistrées. Fermer quand même ?");
inline const QString kCloseAnywayButton = QStringLiteral("&Fermer sans enregistrer");
inline const QString kStayButton = QStringLiteral("&Rester");
