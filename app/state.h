// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "datafolder.h"

#include <QColor>
#include <QString>
#include <array>

// The one record that every handler of the window reads and writes.
struct ExerciseState {
    // What `joueur` holds while no pupil is chosen; the title shows it as any name.
    static inline const QString kNoPlayer = QStringLiteral("null");

    int niveau = 1; // the pupil's level: 1 to 12, 13 once level 12 is passed
    int mini = 1;   // the smallest number the level draws
    int maxi = 9;   // the largest number the level draws
    int tictac = 0; // ticks of Timer1 since start-up, mixed into every draw
    int etape = 0;  // ticks of the pause after an answer; the fifth shows the next question
    // `enregistrer` has dealt with this series, whether it wrote a line or found none to write:
    // it writes nothing more for it.
    bool enjeu = false;
    QString repertoire =
        dataFolderOf(QStringLiteral("./") + kElevesFolderName); // "./Eleves/KAZOU/"
    QColor couleurjauge = QColor(0xAA, 0x10, 0xAA);             // the gauge's background
    // The question on show was answered right: validating it again does nothing.
    bool repondu = false;
    int score = 0;       // right answers in this series
    int nbquestions = 0; // ticks of the series clock: the series' time, not a count of questions
    // The last four numbers drawn, oldest first, carried over from series to series; 0 means
    // not drawn yet. A new draw differs from all four.
    std::array<int, 4> derniers{0, 0, 0, 0};
    QString joueur; // the chosen pupil's name, also their results file's name in `repertoire`
    // Whether a pupil has been chosen: until then `joueur` holds kNoPlayer, shown in the title
    // only, since a pupil may be registered under that name too.
    bool joueurChoisi = false;
    int nombre = 0; // the number on show

    // Nobody chosen, as at start-up.
    void forgetPlayer() {
        joueur = kNoPlayer;
        joueurChoisi = false;
    }
};
