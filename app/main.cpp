#include "app/quitsignals.h"
#include "app/tform1.h"

#include <QApplication>
#include <QIcon>
#include <QScreen>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // Palette colours of buttons are painted by Fusion; native styles may ignore them.
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/MAINICON")));

    TForm1 form1;
    const QRect screen = form1.screen()->availableGeometry();
    form1.move(screen.center() - form1.rect().center());
    form1.show();
    quitOnSignals(&form1);
    return application.exec();
}
