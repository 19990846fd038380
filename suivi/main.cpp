// constellation-suivi: the command line. The CSV needs only Qt Core, so it starts at once; the
// window and the PDF run in the window program, which takes over this process.
#include "arguments.h"
#include "windowprogram.h"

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
        QCoreApplication app(argc, argv);
        return writeClassCsv(arguments.folder, arguments.period, arguments.quantities,
                             arguments.groups);
    }
    case Arguments::Mode::Level: {
        QCoreApplication app(argc, argv);
        return setLevelCommand(arguments);
    }
    case Arguments::Mode::Pdf:
    case Arguments::Mode::Window:
        break;
    }
    return runWindowProgram(argv);
}
