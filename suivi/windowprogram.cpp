// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowprogram.h"

#include "arguments.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <unistd.h>

namespace {
// Beside this program in the build; in the library's folder once installed. Found from this
// program's own place, never from PATH.
QStringList windowProgramPlaces() {
    const QString folder = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    const QString name = QStringLiteral(WINDOW_PROGRAM_NAME);
    return {folder + u'/' + name,
            folder + QStringLiteral("/" WINDOW_PROGRAM_INSTALLED_FOLDER "/") + name};
}
} // namespace

int runWindowProgram(char** argv) {
    bool found = false;
    for (const QString& place : windowProgramPlaces()) {
        if (!QFileInfo(place).isExecutable())
            continue;
        found = true;
        ::execv(QFile::encodeName(place).constData(), argv);
    }
    // In the teacher's words: the system's own are in English without a French locale.
    complain(QStringLiteral("la fenêtre ne peut pas s'ouvrir : %1 %2")
                 .arg(QStringLiteral(WINDOW_PROGRAM_NAME),
                      found ? QStringLiteral("n'a pas pu être lancé")
                            : QStringLiteral("est introuvable")));
    return 1;
}
