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
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            arguments.mode = Arguments::Mode::Help;
            return arguments;
        }
        const bool hasValue = i + 1 < argc;
        if (argument == QLatin1String("--csv") && arguments.mode == Arguments::Mode::Window) {
            arguments.mode = Arguments::Mode::Csv;
        } else if (argument == QLatin1String("--pdf") && hasValue &&
                   arguments.mode == Arguments::Mode::Window) {
            arguments.mode = Arguments::Mode::Pdf;
            arguments.pdf = QFile::decodeName(argv[++i]);
        } else if (argument == QLatin1String("--eleve") && hasValue && arguments.pupil.isEmpty() &&
                   !arguments.parents) {
            arguments.pupil = QFile::decodeName(argv[++i]);
        } else if (argument == QLatin1String("--parents") && arguments.pupil.isEmpty()) {
            arguments.parents = true;
        } else if (!argument.startsWith(u'-') && !folderGiven) {
            arguments.folder = argument;
            folderGiven = true;
        } else {
            arguments.mode = Arguments::Mode::Wrong;
        }
    }
    const bool pdfOptions = !arguments.pupil.isEmpty() || arguments.parents;
    if (pdfOptions && arguments.mode != Arguments::Mode::Pdf)
        arguments.mode = Arguments::Mode::Wrong;
    return arguments;
}

QString usageText() {
    return QStringLiteral(
        "Usage : constellation-suivi [DOSSIER]\n"
        "        constellation-suivi --csv [DOSSIER]\n"
        "        constellation-suivi --pdf FICHIER.pdf [--eleve NOM | --parents] [DOSSIER]\n"
        "\n"
        "Montre les résultats de la classe enregistrés par Constellation dans DOSSIER,\n"
        "le dossier Eleves (par défaut ./Eleves). Rien n'y est jamais écrit.\n"
        "\n"
        "  --csv               écrit le tableau de la classe en CSV sur la sortie standard\n"
        "  --pdf FICHIER.pdf   écrit le tableau de la classe en PDF, sans fenêtre\n"
        "  --eleve NOM         avec --pdf : la page de cet élève\n"
        "  --parents           avec --pdf : une page par élève pour les parents\n"
        "  --help              affiche cette aide\n");
}

void complain(const QString& message) {
    std::fputs(
        (QStringLiteral("constellation-suivi : ") + message + u'\n').toLocal8Bit().constData(),
        stderr);
}

bool checkFolder(const QString& folder) {
    const QString dataFolder = dataFolderOf(folder);
    if (!QFileInfo(dataFolder).isDir()) {
        complain(
            QStringLiteral("le dossier « %1 » n'existe pas ou ne contient pas KAZOU").arg(folder));
        return false;
    }
    if (!canListFolder(dataFolder)) {
        complain(QStringLiteral("le dossier « %1 » ne peut pas être lu").arg(dataFolder));
        return false;
    }
    return true;
}

int writeClassCsv(const QString& folder) {
    if (!checkFolder(folder))
        return 1;
    const QByteArray csv = classCsv(classTable(dataFolderOf(folder)));
    const bool written =
        std::fwrite(csv.constData(), 1, csv.size(), stdout) == static_cast<size_t>(csv.size()) &&
        std::fflush(stdout) == 0;
    return written ? 0 : 1;
}
