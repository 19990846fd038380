#pragma once

#include <QColor>
#include <QString>
#include <array>

// The one record that every handler of the window reads and writes.
struct ExerciseState {
    int niveau = 1;
    int mini = 1;
    int maxi = 9;
    int tictac = 0;
    int etape = 0;
    int enjeu = 0;
    QString repertoire = QStringLiteral("./Eleves/KAZOU/");
    QColor couleurjauge = QColor(0xAA, 0x10, 0xAA);
    int repondu = 0;
    int score = 0;
    int nbquestions = 0;
    std::array<int, 4> derniers{0, 0, 0, 0}; // oldest first; 0 means not drawn yet
    QString joueur;
    // Whether a pupil has been chosen: until then `joueur` holds "null", shown in the title
    // only, since a pupil may be registered under that name too.
    bool joueurChoisi = false;
    QString infos;
    int nombre = 0;

    // Nobody chosen, as at start-up.
    void forgetPlayer() {
        joueur = QStringLiteral("null");
        joueurChoisi = false;
    }
};
