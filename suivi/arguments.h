// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "datafolder.h"
#include "periods.h"
#include "supportgroups.h"

#include <QString>
#include <optional>

// What the command line asks for: constellation-suivi [--csv] [DOSSIER], a PDF
// (--pdf FICHIER [--eleve NOM | --parents | --quantites | --groupes | --semaine] [DOSSIER]), the
// class per quantity or the support groups as CSV, a pupil's level set
// (--niveau N --eleve NOM [DOSSIER]), the class's name, the teacher's and the school year
// (--classe NOM --enseignant NOM --annee AAAA-AAAA [DOSSIER]), or --help.
struct Arguments {
    enum class Mode { Window, Csv, Pdf, Level, Class, Help, Wrong } mode = Mode::Window;
    QString folder = kElevesFolderName; // the Eleves folder, beside the pupils' program
    bool quantities = false;            // --quantites: the class per quantity
    bool groups = false;                // --groupes: the support groups
    bool week = false;                  // --semaine: the week's page
    bool wholePeriod = false; // --toute-la-periode: the groups on the whole period, not the
                              // last two weeks of play
    Period period;            // --depuis, --jusqu-au
    QString pdf;              // the PDF to write
    QString pupil;            // --eleve: that pupil's page
    bool parents = false;     // --parents: the parents' pages
    QString level;            // --niveau: the level to set, as typed
    // --classe, --enseignant, --annee: what the printed pages say of the class; none when not
    // given, an empty one takes it back.
    std::optional<QString> className;
    std::optional<QString> teacher;
    std::optional<QString> schoolYear;
};

Arguments parseArguments(int argc, char** argv);

QString usageText();

// "constellation-suivi : message" on standard error.
void complain(const QString& message);

// The folder's KAZOU, or none with a one-line message on standard error.
bool checkFolder(const QString& folder);

// Writes the class table of the folder as CSV on standard output, or the class per quantity,
// or the support groups (which are then noted in groupes.csv); returns the exit status,
// with a one-line message on standard error when the folder is missing.
int writeClassCsv(const Arguments& arguments);

// The days of play the groups are judged on: two weeks, or the advice's four with
// --toute-la-periode.
int groupDays(const Arguments& arguments);

// Notes the groups printed or exported; says on standard error when it cannot.
void noteGroupsOrSay(const QString& dataFolder, const QList<SupportGroup>& groups);

// --classe, --enseignant, --annee: keeps them in the folder, the others as they were; returns
// the exit status, with a one-line message on standard error when refused or failing.
int setClassCommand(const Arguments& arguments);

// --niveau: sets the pupil's level; returns the exit status, with a one-line message on
// standard error when it is refused or fails.
int setLevelCommand(const Arguments& arguments);
