// SPDX-License-Identifier: GPL-3.0-or-later
// constellation-suivi-fenetre: the window and the PDF, started by constellation-suivi with its
// own arguments, which that program has already checked.
#include "arguments.h"
#include "classwindow.h"
#include "french.h"
#include "pdfcommand.h"
#include "periodselector.h"
#include "startfolder.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QScreen>

int main(int argc, char** argv) {
    const Arguments arguments = parseArguments(argc, argv);
    // The name the teacher started, on the boxes and the window, not this program's own.
    QCoreApplication::setApplicationName(QStringLiteral("constellation-suivi"));
    if (arguments.mode == Arguments::Mode::Pdf) {
        // Fonts and the PDF writer need a GUI application, not a display. Windows' own
        // platform shows nothing either and, unlike the offscreen one there, has the fonts.
#ifdef _WIN32
        qputenv("QT_QPA_PLATFORM", "windows");
#else
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
        // Standard error carries only the program's own one-line message.
        QLoggingCategory::setFilterRules(QStringLiteral("default.warning=false"));
        QGuiApplication app(argc, argv);
        return writePdfCommand(arguments);
    }
    frenchDatesInDialogs();
    QApplication app(argc, argv);
    enterWorkingFolder();
    userLocaleBack();
    speakFrench(app);
    ClassWindow window(arguments.folder);
    if (!arguments.period.whole())
        window.periodSelector()->setDays(arguments.period);
    // As large as the screen leaves room for: every column of the table at 1280 px.
    if (const QScreen* screen = window.screen())
        window.resize(screen->availableGeometry().size());
    window.show();
    return app.exec();
}
