// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the pupils' program is held to, written once for the tests: the level table, the
// window's title and what a series that could not be recorded tells.

#include <QString>
#include <array>

struct LevelFact {
    int mini;
    int maxi;
    int periodMs; // the series clock's interval
};

// Levels 1 to 12, in order.
inline constexpr std::array<LevelFact, 12> kLevels = {{{1, 9, 700},
                                                       {1, 19, 800},
                                                       {1, 29, 800},
                                                       {10, 39, 800},
                                                       {10, 49, 800},
                                                       {10, 59, 800},
                                                       {10, 69, 800},
                                                       {30, 79, 800},
                                                       {59, 79, 800},
                                                       {30, 89, 800},
                                                       {10, 99, 800},
                                                       {59, 99, 800}}};

inline const LevelFact& levelFact(int level) {
    return kLevels.at(level - 1);
}

// The window's title for a player; one pass, so that a name holding "%1" stays as it is.
inline QString titleFor(const QString& name, int level) {
    return QStringLiteral(" Identifier une quantité en constellation. Tu es %1 et tu joues au "
                          "niveau %2.")
        .arg(name, QString::number(level));
}

// What the pupil is told when a series could not be recorded, and why; one pass, as the title.
inline QString unrecorded(const QString& pupil, const QString& why) {
    return QStringLiteral("Les résultats de %1 n'ont pas pu être enregistrés : %2").arg(pupil, why);
}
