// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdfcommand.h"

#include "classprint.h"
#include "classquantities.h"
#include "classrows.h"
#include "datafolder.h"
#include "errors.h"
#include "exportplace.h"
#include "groupsprint.h"
#include "parentpages.h"
#include "parentwording.h"
#include "pdffile.h"
#include "periodtable.h"
#include "pupilpage.h"
#include "pupilprint.h"
#include "pupilsearch.h"
#include "quantitiesprint.h"
#include "weekprint.h"
#include "wording.h"

#include <QFileInfo>
#include <algorithm>

namespace {
// The parents' pages of the class; the pupils left without one are told on standard error.
int writeParentPages(const Arguments& arguments, const PaperHeading& heading) {
    // Built from the folder's whole class table; the asked period only narrows what each pupil's
    // detail covers.
    const QString dataFolder = dataFolderOf(arguments.folder);
    const QList<PupilDetail> pupils =
        parentPupils(dataFolder, classTable(dataFolder), arguments.period);
    // Also true for an empty class, so such a run stops here with status 1, before writePdf can
    // touch the target.
    if (std::ranges::none_of(pupils, hasPlayed)) {
        complain(QStringLiteral("aucun élève n'a encore joué : pas de page pour les parents"));
        return 1;
    }
    // Filled inside the paint callback, which writePdf runs before it returns; the list is
    // therefore complete when it is read below.
    QStringList leftOut;
    writePdf(
        arguments.pdf, QStringLiteral("Pages des parents — ") + heading.className,
        [&](QPagedPaintDevice& device) { leftOut = printParentPages(device, pupils, heading); });
    // Told only once the PDF is written, and the status stays 0: pupils left out do not make the
    // command fail.
    if (!leftOut.isEmpty())
        complain(leftOutNote(leftOut));
    return 0;
}

// The name is appended as it is, so dataFolder must already end with a separator. A slash in the
// name would lead to another folder, hence the refusal before the disk is asked.
bool isPupil(const QString& dataFolder, const QString& name) {
    return !name.contains(u'/') && QFileInfo(dataFolder + name).isFile();
}

// The pupil the teacher typed, as the search finds one; empty, said on standard error, when
// there is none or more than one.
QString pupilOf(const Arguments& arguments, const QString& dataFolder) {
    const QStringList found = pupilsNamed(listDataFolder(dataFolder).players, arguments.pupil);
    // Several matches are listed rather than the first one taken, so that the page of the wrong
    // pupil is never printed.
    if (found.size() > 1) {
        complain(QStringLiteral("plusieurs élèves répondent à « %1 » : %2 ; écrivez le nom exact")
                     .arg(arguments.pupil, found.join(QStringLiteral(", "))));
        return {};
    }
    // The emptiness test must come first, as first() needs a non-empty list. A name the search
    // finds but that is no regular file counts as no pupil.
    if (found.isEmpty() || !isPupil(dataFolder, found.first())) {
        complain(QStringLiteral("pas d'élève « %1 » dans le dossier « %2 »")
                     .arg(arguments.pupil, arguments.folder));
        return {};
    }
    return found.first();
}
} // namespace

int writePdfCommand(const Arguments& arguments) {
    if (!checkFolder(arguments.folder))
        return 1;
    // Refused before anything is read or painted, so that a PDF never lands among the pupils'
    // files.
    if (landsInPupilsFolder(arguments.pdf, arguments.folder)) {
        complain(kNotInPupilsFolder);
        return 1;
    }
    const QString dataFolder = dataFolderOf(arguments.folder);
    const QString className =
        classLabel(arguments.folder, readClassSettings(classSettingsPath(dataFolder)));
    // The heading's className already carries the period's label, which is why writeParentPages
    // gets the period in its PDF title too.
    const PaperHeading heading{periodLabel(className, arguments.period), QDate::currentDate()};
    // Looked up before the kind of page is chosen: a pupil's name that is given but not found ends
    // the command even with parents, groups or week set. pupilOf has told why by then, so the
    // return below adds no message.
    const QString pupil = arguments.pupil.isEmpty() ? QString() : pupilOf(arguments, dataFolder);
    if (!arguments.pupil.isEmpty() && pupil.isEmpty())
        return 1;
    try {
        // The first option set wins, in the order parents, groups, week, quantities, pupil; the
        // class table is what remains when none is given.
        if (arguments.parents)
            return writeParentPages(arguments, heading);
        if (arguments.groups) {
            const ClassGroups groups =
                readClassGroups(dataFolder, arguments.period, groupDays(arguments));
            writePdf(arguments.pdf, groupsTitle(className), [&](QPagedPaintDevice& device) {
                printSupportGroups(device, groups, heading);
            });
            // Reached only when writePdf has not thrown, so groups whose PDF failed are not noted.
            noteGroupsOrSay(dataFolder, groups.groups);
        } else if (arguments.week) {
            // This week unless another is asked for.
            const Period period =
                arguments.period.whole() ? weekOf(QDate::currentDate()) : arguments.period;
            const WeekSummary week = readWeekSummary(dataFolder, period);
            // The period may have just been replaced by the current week, so the shared heading
            // would name the wrong one; only its printing date is kept.
            const PaperHeading weekHeading{periodLabel(className, period), heading.printedOn};
            writePdf(arguments.pdf, weekTitle(className),
                     [&](QPagedPaintDevice& device) { printWeek(device, week, weekHeading); });
        } else if (arguments.quantities) {
            const ClassQuantities quantities =
                readClassQuantities(dataFolder, arguments.period, nullptr, nullptr, true);
            writePdf(arguments.pdf, quantitiesTitle(className), [&](QPagedPaintDevice& device) {
                printClassQuantities(device, quantities, heading);
            });
        } else if (!pupil.isEmpty()) {
            const PupilDetail detail = pupilDetailIn(dataFolder, pupil, arguments.period);
            writePdf(arguments.pdf, pupil,
                     [&](QPagedPaintDevice& device) { printPupilPage(device, detail, heading); });
        } else {
            const QList<PupilRow> rows = classTableIn(dataFolder, arguments.period);
            writePdf(arguments.pdf, className,
                     [&](QPagedPaintDevice& device) { printClassTable(device, rows, heading); });
        }
    } catch (const AppError& error) {
        // An AppError from reading or painting ends here as well as one from writing; the fault's
        // text tells them apart.
        complain(
            QStringLiteral("impossible d'écrire « %1 » : %2").arg(arguments.pdf, faultText(error)));
        return 1;
    }
    return 0;
}
