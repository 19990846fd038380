// SPDX-License-Identifier: GPL-3.0-or-later
#include "pupilsearch.h"

#include "frenchorder.h"

// An exact match wins alone, even when other names share its search key; otherwise several names
// or none may return.
QStringList pupilsNamed(const QStringList& names, const QString& typed) {
    if (names.contains(typed))
        return {typed};
    const QString key = searchKey(typed);
    QStringList found;
    for (const QString& name : names) {
        if (searchKey(name) == key)
            found.append(name);
    }
    return found;
}
