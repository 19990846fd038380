#pragma once

#include "core/periods.h"

#include <QString>

// What the command line asks for: constellation-suivi [--csv] [DOSSIER], or --help.
struct Arguments {
    enum class Mode { Window, Csv, Help, Wrong } mode = Mode::Window;
    QString folder = QStringLiteral("Eleves"); // the Eleves folder, beside the pupils' program
    bool quantities = false; // --quantites: the class per quantity instead of the table
    Period period;           // --depuis, --jusqu-au
};

Arguments parseArguments(int argc, char** argv);

QString usageText();

// Writes the class table of the folder as CSV on standard output; returns the exit status,
// with a one-line message on standard error when the folder is missing.
int writeClassCsv(const QString& folder, const Period& period = {}, bool quantities = false);
