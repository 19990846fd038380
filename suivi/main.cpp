// SPDX-License-Identifier: GPL-3.0-or-later
// constellation-suivi: the command line. The CSV needs only Qt Core, so it starts at once; the
// window and the PDF run in the window program, which takes over this process.
#include "arguments.h"
#include "windowprogram.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    const Arguments arguments = parseArguments(argc, argv);
    if (arguments.mode == Arguments::Mode::Help) {
        std::fputs(usageText().toLocal8Bit().constData(), stdout);
        return 0;
    }
    if (arguments.mode == Arguments::Mode::Wrong) {
        std::fputs(usageText().toLocal8Bit().constData(), stderr);
        return 2;
    }
    // Never a silent empty class: a period that holds no day is the teacher's slip.
    if (arguments.period.reversed()) {
        complain(reversedText(arguments.period));
        return 1;
    }
    if (arguments.mode == Arguments::Mode::Csv) {
        QCoreApplication app(argc, argv);
        return writeClassCsv(arguments);
    }
    if (arguments.mode == Arguments::Mode::Class) {
        QCoreApplication app(argc, argv);
        return setClassCommand(arguments);
    }
    if (arguments.mode == Arguments::Mode::Level) {
        QCoreApplication app(argc, argv);
        return setLevelCommand(arguments);
    }
    return runWindowProgram(argv);
}
