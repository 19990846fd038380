// SPDX-License-Identifier: GPL-3.0-or-later
#include "embedded.h"
#include "quitsignals.h"
#include "startfolder.h"
#include "tform1.h"

#include <QApplication>
#include <QIcon>
#include <QScreen>

int main(int argc, char* argv[]) {
#ifdef _WIN32
    // FreeType draws the faces shipped with the program, Charter's Type 1 among them, as on Linux.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
#endif
    QApplication application(argc, argv);
    enterWorkingFolder();
    // Palette colours of buttons are painted by Fusion; native styles may ignore them.
    QApplication::setStyle(QStringLiteral("Fusion"));
    // From a picture: an icon made from a file name without a suffix would first sniff the
    // file's type in the MIME database.
    QApplication::setWindowIcon(QIcon(embeddedPicture(QStringLiteral("MAINICON"), "ico")));

    TForm1 form1;
    form1.keepOnScreen();
    const QRect screen = form1.screen()->availableGeometry();
    form1.move(screen.center() - form1.rect().center());
    form1.show();
    quitOnSignals(&form1);
    return application.exec();
}
