#include "suivi/arguments.h"

#include "core/classtable.h"
#include "core/datafolder.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>

Arguments parseArguments(int argc, char** argv) {
    Arguments arguments;
    bool folderGiven = false;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QFile::decodeName(argv[i]);
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h"))
            return {Arguments::Mode::Help, arguments.folder};
        if (argument == QLatin1String("--csv") && arguments.mode == Arguments::Mode::Window) {
            arguments.mode = Arguments::Mode::Csv;
        } else if (!argument.startsWith(u'-') && !folderGiven) {
            arguments.folder = argument;
            folderGiven = true;
        } else {
            arguments.mode = Arguments::Mode::Wrong;
        }
    }
    return arguments;
}

QString usageText() {
    return QStringLiteral(
        "Usage : constellation-suivi [DOSSIER]\n"
        "        constellation-suivi --csv [DOSSIER]\n"
        "\n"
        "Montre les résultats de la classe enregistrés par Constellation dans DOSSIER,\n"
        "le dossier Eleves (par défaut ./Eleves). Rien n'y est jamais écrit.\n"
        "\n"
        "  --csv    écrit le tableau de la classe en CSV sur la sortie standard\n"
        "  --help   affiche cette aide\n");
}

int writeClassCsv(const QString& folder) {
    const QString dataFolder = dataFolderOf(folder);
    if (!QFileInfo(dataFolder).isDir()) {
        const QString message = QStringLiteral("constellation-suivi : le dossier « %1 » "
                                               "n'existe pas ou ne contient pas KAZOU\n")
                                    .arg(folder);
        std::fputs(message.toLocal8Bit().constData(), stderr);
        return 1;
    }
    if (!canListFolder(dataFolder)) {
        const QString message =
            QStringLiteral("constellation-suivi : le dossier « %1 » ne peut pas être lu\n")
                .arg(dataFolder);
        std::fputs(message.toLocal8Bit().constData(), stderr);
        return 1;
    }
    const QByteArray csv = classCsv(classTable(dataFolder));
    const bool written =
        std::fwrite(csv.constData(), 1, csv.size(), stdout) == static_cast<size_t>(csv.size()) &&
        std::fflush(stdout) == 0;
    return written ? 0 : 1;
}
