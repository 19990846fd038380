// SPDX-License-Identifier: GPL-3.0-or-later
#include "exportplace.h"

#include <QFileInfo>

bool landsInPupilsFolder(const QString& path, const QString& elevesFolder) {
    const QString eleves = QFileInfo(elevesFolder).canonicalFilePath();
    if (eleves.isEmpty())
        return false;
    const QFileInfo file(path);
    const QString place = file.exists() ? file.canonicalFilePath()
                                        : QFileInfo(file.absolutePath()).canonicalFilePath();
    return !place.isEmpty() && (place == eleves || place.startsWith(eleves + u'/'));
}
