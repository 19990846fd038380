#include "suivi/arguments.h"
#include "suivi/classwindow.h"
#include "suivi/french.h"
#include "suivi/pdfcommand.h"
#include "suivi/periodselector.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLoggingCategory>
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
    case Arguments::Mode::Pdf: {
        // Fonts and the PDF writer need a GUI application, not a display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // Standard error carries only the program's own one-line message.
        QLoggingCategory::setFilterRules(QStringLiteral("default.warning=false"));
        QGuiApplication app(argc, argv);
        return writePdfCommand(arguments);
    }
    case Arguments::Mode::Window:
        break;
    }
    QApplication app(argc, argv);
    speakFrench(app);
    ClassWindow window(arguments.folder);
    if (!arguments.period.whole())
        window.periodSelector()->setDays(arguments.period);
    window.show();
    return app.exec();
}
