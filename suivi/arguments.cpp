#include "suivi/arguments.h"

#include "core/classquantities.h"
#include "core/classtable.h"
#include "core/datafolder.h"
#include "core/periodtable.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace {
// The day after an option, AAAA-MM-JJ; false when it is missing or not a day.
bool takeDay(int& i, int argc, char** argv, QDate& day) {
    if (i + 1 >= argc || !day.isNull())
        return false;
    day = QDate::fromString(QString::fromLatin1(argv[++i]), QStringLiteral("yyyy-MM-dd"));
    return day.isValid();
}
} // namespace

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
        } else if (argument == QLatin1String("--quantites") && !arguments.quantities) {
            arguments.quantities = true;
        } else if (argument == QLatin1String("--depuis")) {
            if (!takeDay(i, argc, argv, arguments.period.from))
                arguments.mode = Arguments::Mode::Wrong;
        } else if (argument == QLatin1String("--jusqu-au")) {
            if (!takeDay(i, argc, argv, arguments.period.to))
                arguments.mode = Arguments::Mode::Wrong;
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
    if ((pdfOptions && arguments.mode != Arguments::Mode::Pdf) ||
        (arguments.quantities && arguments.mode != Arguments::Mode::Csv))
        arguments.mode = Arguments::Mode::Wrong;
    return arguments;
}

QString usageText() {
    return QStringLiteral(
        "Usage : constellation-suivi [DOSSIER]\n"
        "        constellation-suivi --csv [DOSSIER]\n"
        "        constellation-suivi --csv --quantites [DOSSIER]\n"
        "        constellation-suivi --pdf FICHIER.pdf [--eleve NOM | --parents] [DOSSIER]\n"
        "\n"
        "Montre les résultats de la classe enregistrés par Constellation dans DOSSIER,\n"
        "le dossier Eleves (par défaut ./Eleves). Rien n'y est jamais écrit.\n"
        "\n"
        "  --csv                  écrit le tableau de la classe en CSV sur la sortie standard\n"
        "  --quantites            avec --csv : la classe par quantité au lieu du tableau\n"
        "  --pdf FICHIER.pdf      écrit le tableau de la classe en PDF, sans fenêtre\n"
        "  --eleve NOM            avec --pdf : la page de cet élève\n"
        "  --parents              avec --pdf : une page par élève pour les parents\n"
        "  --depuis AAAA-MM-JJ    ne compte que les séries jouées depuis ce jour (inclus)\n"
        "  --jusqu-au AAAA-MM-JJ  ne compte que les séries jouées jusqu'à ce jour (inclus)\n"
        "  --help                 affiche cette aide\n");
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

int writeClassCsv(const QString& folder, const Period& period, bool quantities) {
    if (!checkFolder(folder))
        return 1;
    const QString dataFolder = dataFolderOf(folder);
    const QByteArray csv = quantities ? quantitiesCsv(readClassQuantities(dataFolder, period))
                                      : classCsv(classTableIn(dataFolder, period));
    const bool written =
        std::fwrite(csv.constData(), 1, csv.size(), stdout) == static_cast<size_t>(csv.size()) &&
        std::fflush(stdout) == 0;
    return written ? 0 : 1;
}
