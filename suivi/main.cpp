#include "suivi/arguments.h"
#include "suivi/classwindow.h"
#include "suivi/periodselector.h"

#include <QApplication>
#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    const Arguments arguments = parseArguments(argc, argv);
    switch (arguments.mode) {
    case Arguments::Mode::Help:
        std::fputs(usageText().toLocal8Bit().constData(), stdout);
        return 0;
    case Arguments::Mode::Wrong:
        std::fputs(usageText().toLocal8Bit().constData(), stderr);
        return 2;
    case Arguments::Mode::Csv: {
        // No display is needed for the CSV: no GUI application.
        QCoreApplication app(argc, argv);
        return writeClassCsv(arguments.folder, arguments.period, arguments.quantities);
    }
    case Arguments::Mode::Window:
        break;
    }
    QApplication app(argc, argv);
    ClassWindow window(arguments.folder);
    if (!arguments.period.whole())
        window.periodSelector()->setDays(arguments.period);
    window.show();
    return app.exec();
}
