#pragma once

#include "pupilpage.h"

#include <QDate>
#include <QString>
#include <QStringList>

// A pupil's progress in a parent's words, not a teacher's.
struct ParentWording {
    QString level;          // "niveau 7 sur 12 : les quantités de 10 à 69"
    QString period;         // "34 séries du 8 septembre au 14 décembre"
    QString sure;           // "reconnaît vite et sans erreur les quantités jusqu'à 29"; empty
                            // without a journal
    QStringList confusions; // "confond souvent 13 et 31 : les dizaines et les unités"
};

inline constexpr int kQuickMs = 3000;       // a quantity read in less time is read quickly
inline constexpr int kSurePercent = 90;     // of its answers right: a quantity read surely
inline constexpr int kOftenConfused = 3;    // so many wrong answers make a confusion "souvent"
inline constexpr int kParentConfusions = 3; // at most, on a parent's page

// A parent's page is only for a pupil whose results file holds a series.
bool hasPlayed(const PupilDetail& detail);

ParentWording parentWording(const PupilDetail& detail);

// "8 septembre", "1er octobre".
QString dayInWords(const QDate& day);
