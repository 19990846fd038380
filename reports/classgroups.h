// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "groupnotes.h"
#include "periods.h"
#include "recentanswers.h"
#include "supportgroups.h"

#include <QByteArray>
#include <QList>
#include <QString>

// What the groups view, the groups' pages and their CSV show: tomorrow's groups, and how the
// groups noted before did.
struct ClassGroups {
    QList<SupportGroup> groups;
    QList<GroupOutcome> earlier; // the newest note first, a group noted twice the same day once
    QString notesProblem;        // "groupes.csv illisible : accès refusé"; empty when read
};

// The groups on the recent answers within the period (at most `days` days of each pupil's play),
// and the earlier groups' outcomes, every journal read once.
ClassGroups readClassGroups(const QString& dataFolder, const Period& period, int days = kGroupDays);

// Notes the groups printed or exported now in groupes.csv. Throws AppError.
void noteGroups(const QString& dataFolder, const QList<SupportGroup>& groups);

// One line per pupil of each group, "groupe;quantités;élève;place;fois;sur;exemples", then,
// after an empty line, one per earlier group, "noté le;groupe;quantités;élèves;avant;depuis";
// UTF-8, ";", CRLF.
QByteArray groupsCsv(const ClassGroups& groups);
