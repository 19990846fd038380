#include "suivi/windowprogram.h"

#include "suivi/arguments.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>
#include <cstring>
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
    int error = ENOENT;
    for (const QString& place : windowProgramPlaces()) {
        if (!QFileInfo(place).isExecutable())
            continue;
        ::execv(QFile::encodeName(place).constData(), argv);
        error = errno;
    }
    complain(QStringLiteral("la fenêtre ne peut pas s'ouvrir : %1 (%2)")
                 .arg(QStringLiteral(WINDOW_PROGRAM_NAME),
                      QString::fromLocal8Bit(std::strerror(error))));
    return 1;
}
