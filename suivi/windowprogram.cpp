// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowprogram.h"

#include "arguments.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#ifdef _WIN32
#include <QProcess>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {
// Beside this program in the build; in the library's folder once installed. Found from this
// program's own place, never from PATH.
QStringList windowProgramPlaces() {
#ifdef _WIN32
    wchar_t self[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
    const QString folder = QFileInfo(QString::fromWCharArray(self, length)).absolutePath();
#else
    const QString folder = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
#endif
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
#ifdef _WIN32
        // Windows has no exec: the window program runs as a child, its end this one's.
        QStringList arguments;
        for (char** argument = argv + 1; *argument != nullptr; ++argument)
            arguments.append(QString::fromLocal8Bit(*argument));
        QProcess window;
        window.setProcessChannelMode(QProcess::ForwardedChannels);
        window.setInputChannelMode(QProcess::ForwardedInputChannel);
        window.start(place, arguments);
        if (window.waitForFinished(-1) && window.exitStatus() == QProcess::NormalExit)
            return window.exitCode();
#else
        ::execv(QFile::encodeName(place).constData(), argv);
#endif
    }
    // In the teacher's words: the system's own are in English without a French locale.
    complain(QStringLiteral("la fenêtre ne peut pas s'ouvrir : %1 %2")
                 .arg(QStringLiteral(WINDOW_PROGRAM_NAME),
                      found ? QStringLiteral("n'a pas pu être lancé")
                            : QStringLiteral("est introuvable")));
    return 1;
}
