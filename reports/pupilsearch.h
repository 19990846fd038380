// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// The pupils a name typed on the command line means, as the table's search finds them: the
// pupil of that very name; otherwise every pupil whose name is the same without case or accents
// ("maelys" for Maëlys), in the names' order.
QStringList pupilsNamed(const QStringList& names, const QString& typed);
