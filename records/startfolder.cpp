// SPDX-License-Identifier: GPL-3.0-or-later
#include "startfolder.h"

#ifdef _WIN32
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

void enterWorkingFolder() {
    const QString here = QDir::current().canonicalPath();
    const QString program = QFileInfo(QCoreApplication::applicationDirPath()).canonicalFilePath();
    // Both paths are canonical, so a link to the program's folder still matches it; a start from
    // anywhere else changes nothing.
    if (here.compare(program, Qt::CaseInsensitive) != 0)
        return;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // An empty path means that no Documents location is known: the program stays where it is.
    if (!documents.isEmpty())
        QDir::setCurrent(documents);
}
#else
void enterWorkingFolder() {}
#endif
