// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pupilpage.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// A pupil's progress in a parent's words, not a teacher's. Every sentence follows from the
// pupil's data; those that advise rest on his recent answers at his level (detail.recent) only.
struct ParentWording {
    QString level;    // "niveau 7 sur 12 : les quantités de 10 à 69"
    QString period;   // "34 séries du 8 septembre au 14 décembre"
    QString sure;     // "reconnaît vite et sans erreur les quantités jusqu'à 29"; empty when
                      // nothing is read surely, or without a journal
    QString practice; // "se trompe encore souvent sur 47, 52 et 63", or with nothing else to
                      // say "s'entraîne à reconnaître les quantités de 10 à 69"; empty without
                      // a journal
    QStringList confusions; // "confond souvent 13 et 31 : les dizaines et les unités"
    QString advice;         // "À la maison : montrez 4 dizaines et 7 unités avec des objets, et
                            // demandez combien."; empty without a frequent confusion
    QString tooLittle;      // "pas assez de séries récentes pour en dire plus", in place of the
                            // four above, when the recent answers are too few
};

inline constexpr int kQuickMs = 3000;    // a quantity read in less time is read quickly
inline constexpr int kSurePercent = 90;  // of its answers right: a quantity read surely
inline constexpr int kSureRun = 3;       // so many quantities in a row make a range to name
inline constexpr int kOftenConfused = 3; // so many wrong answers make a confusion "souvent", over
                                         // kLeastPresentations answers to its two quantities
inline constexpr int kParentConfusions = 3;   // at most, on a parent's page
inline constexpr int kPracticeQuantities = 4; // quantities named as still misread, at most

// The pupil's page's line of advice, by the same rules: "Se trompe encore souvent sur 29 et 23
// (séries récentes au niveau 5).", or that the recent series are too few; empty without a
// journal.
QString encoreText(const PupilDetail& detail);

// A parent's page is only for a pupil who played a series that can be read.
bool hasPlayed(const PupilDetail& detail);

ParentWording parentWording(const PupilDetail& detail);

// "8 septembre", "1er octobre".
QString dayInWords(const QDate& day);

// The pupils in French alphabetical order of their names.
void sortByName(QList<PupilDetail>& pupils);
