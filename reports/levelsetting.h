// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "levelnotes.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// The teacher sets the level a pupil's next series is played at, never while the pupil plays.

// A level typed by the teacher, 1 to 12 in plain digits; none for anything else ("0", "13",
// "trois", " 4", "04", "+5").
std::optional<int> teacherLevel(const QString& text);
// "le niveau doit être un nombre de 1 à 12, pas « trois »"
QString wrongLevelText(const QString& text);

// "Mettre Zoé au niveau 3 (les quantités de 1 à 29) ? Sa prochaine série sera de ce niveau."
QString levelQuestion(const QString& pupil, int level);

// "niveau fixé à 3 par l'enseignant le 05/01/2027"
QString levelNoteText(const LevelNote& note);

// "Zoé joue en ce moment sur SALLE-3 : réessayez quand l'élève aura fini." while a fresh
// presence file says she plays; empty otherwise.
QString playingRefusal(const QString& dataFolder, const QString& pupil, const QDateTime& now);

struct LevelChange {
    bool written = false; // the results file holds the new level
    int from = 0;         // 0 when line 2 was no number
    QString problem;      // in French; empty when all went well
    QString unchanged;    // "Zoé est déjà au niveau 4.": nothing written, nothing noted
};

// Sets the pupil's level in her results file and notes it in niveaux.csv. Refused, with
// nothing written, while a fresh presence file says she plays ("Zoé joue en ce moment sur
// SALLE-3 : réessayez quand l'élève aura fini."), for a level outside 1 to 12, for a pupil who
// has no file and for a file that cannot be read. An unreadable level line ("trois") is
// replaced like any other.
LevelChange changeLevel(const QString& dataFolder, const QString& pupil, int level,
                        const QDateTime& now);
