// SPDX-License-Identifier: GPL-3.0-or-later
#include "exportplace.h"

#include <QFileInfo>

namespace {
// The folder a new file at path goes in, as the kernel finds it: "lien/.." is the folder above
// the one "lien" leads to, as a path cleaned of its ".." first would not say.
QString folderFoundFor(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    const QString folder = slash < 0    ? QStringLiteral(".")
                           : slash == 0 ? QStringLiteral("/")
                                        : path.left(slash);
    return QFileInfo(folder).canonicalFilePath();
}
} // namespace

bool landsInPupilsFolder(const QString& path, const QString& elevesFolder) {
    const QString eleves = QFileInfo(elevesFolder).canonicalFilePath();
    if (eleves.isEmpty())
        return false;
    const QFileInfo file(path);
    const QString place = file.exists() ? file.canonicalFilePath() : folderFoundFor(path);
    return !place.isEmpty() && (place == eleves || place.startsWith(eleves + u'/'));
}
