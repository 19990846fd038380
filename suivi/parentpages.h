// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "classtable.h"
#include "paperframe.h"
#include "periods.h"
#include "pupilpage.h"

class QPagedPaintDevice;

// Each pupil's detail over the period for the parents' pages, in French alphabetical order
// whatever the rows' order.
QList<PupilDetail> parentPupils(const QString& dataFolder, const QList<PupilRow>& rows,
                                const Period& period = {});

// One A4 page per pupil who has played, in plain words for the parents; returns the names of
// the pupils left without a page, for the teacher.
QStringList printParentPages(QPagedPaintDevice& device, const QList<PupilDetail>& pupils,
                             const PaperHeading& heading);

// "Pas de page pour les parents de : Bruno, Fanny (aucune série lisible)."; empty when every
// pupil has one.
QString leftOutNote(const QStringList& names);
