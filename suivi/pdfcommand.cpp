#include "suivi/pdfcommand.h"

#include "core/classtable.h"
#include "core/errors.h"
#include "core/pupilpage.h"
#include "suivi/classprint.h"
#include "suivi/pdffile.h"
#include "suivi/pupilprint.h"

#include <QFileInfo>

namespace {
QString reasonInFrench(const QString& reason) {
    if (reason == kFileNotFound)
        return QStringLiteral("dossier introuvable");
    if (reason == kDiskFull)
        return QStringLiteral("disque plein");
    return QStringLiteral("accès refusé");
}

bool isPupil(const QString& dataFolder, const QString& name) {
    return !name.contains(u'/') && QFileInfo(dataFolder + name).isFile();
}
} // namespace

int writePdfCommand(const Arguments& arguments) {
    if (!checkFolder(arguments.folder))
        return 1;
    const QString dataFolder = dataFolderOf(arguments.folder);
    const QString className = classLabel(arguments.folder);
    const PaperHeading heading{className, QDate::currentDate()};
    if (!arguments.pupil.isEmpty() && !isPupil(dataFolder, arguments.pupil)) {
        complain(QStringLiteral("pas d'élève « %1 » dans le dossier « %2 »")
                     .arg(arguments.pupil, arguments.folder));
        return 1;
    }
    try {
        if (!arguments.pupil.isEmpty()) {
            const PupilDetail detail = pupilDetail(dataFolder, arguments.pupil);
            writePdf(arguments.pdf, arguments.pupil,
                     [&](QPagedPaintDevice& device) { printPupilPage(device, detail, heading); });
        } else {
            const QList<PupilRow> rows = classTable(dataFolder);
            writePdf(arguments.pdf, className,
                     [&](QPagedPaintDevice& device) { printClassTable(device, rows, heading); });
        }
    } catch (const AppError& error) {
        complain(QStringLiteral("impossible d'écrire « %1 » : %2")
                     .arg(arguments.pdf, reasonInFrench(error.message())));
        return 1;
    }
    return 0;
}
