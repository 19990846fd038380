#pragma once

#include <QStringList>

// French alphabetical order whatever the locale: case and accents count only between names
// that are otherwise equal, and names that collate alike keep a fixed order.
void sortFrench(QStringList& names);
