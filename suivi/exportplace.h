// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The teachers' exports (CSV, PDF, a journal's copy) never go among the pupils' files.
inline const QString kNotInPupilsFolder =
    QStringLiteral("On n'enregistre pas dans le dossier des élèves : choisissez un autre dossier.");

// Whether a file written at path would land in the Eleves folder or a folder below it: the
// file itself when it is there (a link followed), or else the folder it would go in.
bool landsInPupilsFolder(const QString& path, const QString& elevesFolder);
