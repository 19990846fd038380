// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// French alphabetical order whatever the locale: case and accents count only between names
// that are otherwise equal, and names that collate alike keep a fixed order.
void sortFrench(QStringList& names);

// A name or a search as compared: without case or accents ("Élodie" and "elodie" alike).
QString searchKey(const QString& text);
