// SPDX-License-Identifier: GPL-3.0-or-later
// The window's exports and prints: the page shown, the quantities, the parents' pages.
#include "classwindow.h"

#include "backgroundread.h"
#include "classprint.h"
#include "classquantities.h"
#include "datafolder.h"
#include "errors.h"
#include "groupsprint.h"
#include "groupsview.h"
#include "journal.h"
#include "pages.h"
#include "parentpages.h"
#include "parentwording.h"
#include "pdffile.h"
#include "periodselector.h"
#include "pupilpageview.h"
#include "pupilprint.h"
#include "quantitiesprint.h"
#include "quantitiesview.h"
#include "regularfile.h"
#include "weekprint.h"
#include "wording.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QStatusBar>
#include <algorithm>

// Sends what the window shows to a CSV file, a PDF or a printer. The ask methods choose a path and
// hand it to an export method; files are written under writeExport and paper is printed under
// guarded, each given the words for a failure. The class, pupil and quantities pages share
// printShown for both PDF and printer, while the groups, the week and the parents' pages have
// painting methods of their own. A request made while its figures are still being read is kept as
// a closure in afterQuantities, afterGroups or afterWeek, so a method may return before anything
// is written.
void ClassWindow::exportCsv(const QString& path) {
    writeExport(path, QStringLiteral("Le fichier n'a pas pu être enregistré"),
                [&] { writeWhole(path, kByteOrderMark.toByteArray() + classCsv(shownRows())); });
}

void ClassWindow::exportQuantitiesCsv(const QString& path) {
    writeExport(path, QStringLiteral("Le fichier n'a pas pu être enregistré"), [&] {
        // The figures on screen when they are there: a school's journals take seconds to read.
        const bool shown = quantitiesRead && !quantitiesView->loading();
        // Without figures ready in the view, the journals are read within this call, for the
        // period chosen in the selector.
        const ClassQuantities quantities =
            shown ? quantitiesView->quantities()
                  : readClassQuantities(dataFolderOf(elevesFolder), periods->period());
        writeWhole(path, kByteOrderMark.toByteArray() + quantitiesCsv(quantities));
    });
}

void ClassWindow::exportJournal(const QString& path) {
    writeExport(path, QStringLiteral("Le journal n'a pas pu être exporté"), [&] {
        const PupilDetail* pupil = shownPupil();
        if (!pupil)
            return;
        // The journal is read before writeWhole is entered, so a read that throws leaves the
        // chosen path untouched. Its bytes go out as they were read, with no byte order mark added
        // here, unlike the two tables.
        writeWhole(path, readExistingFile(journalPath(dataFolderOf(elevesFolder), pupil->name)));
    });
}

void ClassWindow::exportPdf(const QString& path) {
    // The groups leave first: they wait on a read of their own, and printing them also notes them
    // in the data folder, which printShown does not do.
    if (pages->currentWidget() == groupsView) {
        exportGroupsPdf(path);
        return;
    }
    writeExport(path, QStringLiteral("Le PDF n'a pas pu être enregistré"), [&] {
        // When printLater keeps the request, nothing is written now; the whole of exportPdf runs
        // again later, under a new writeExport. The closure holds its own copy of path, because
        // the caller's string may be gone by then.
        if (!printLater([this, path] { exportPdf(path); }))
            writePdf(path, shownTitle(), [&](QPagedPaintDevice& device) { printShown(device); });
    });
}

void ClassWindow::exportParentsPdf(const QString& path) {
    writeExport(path, QStringLiteral("Le PDF n'a pas pu être enregistré"), [&] {
        // Gathered before the PDF is begun: when nobody has played the list is empty, the status
        // bar has already said so, and no file is made.
        const QList<PupilDetail> pupils = parentPupilsShown();
        if (pupils.isEmpty())
            return;
        writePdf(path, QStringLiteral("Pages des parents — ") + headingName(),
                 [&](QPagedPaintDevice& device) { printParentsOn(device, pupils); });
    });
}

// The kind of file comes from the suggested name: "classe.csv" gives the suffix csv and the filter
// "CSV (*.csv)". A suggested name therefore needs its extension. The member pointer lets every
// export share this dialog; a cancelled dialog gives an empty path, and nothing is saved.
void ClassWindow::askPath(const QString& caption, const QString& suggested,
                          void (ClassWindow::*save)(const QString&)) {
    // Never beside the pupils' files, where the program may have been started.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The home folder serves when the documents folder is unknown or does not exist.
    const QString folder = QFileInfo(documents).isDir() ? documents : QDir::homePath();
    const QString suffix = QFileInfo(suggested).suffix();
    const QString path =
        QFileDialog::getSaveFileName(this, caption, QDir(folder).filePath(suggested),
                                     QStringLiteral("%1 (*.%2)").arg(suffix.toUpper(), suffix));
    if (!path.isEmpty())
        (this->*save)(path);
}

void ClassWindow::askCsv() {
    askPath(QStringLiteral("Exporter en CSV"), QStringLiteral("classe.csv"),
            &ClassWindow::exportCsv);
}

void ClassWindow::askQuantitiesCsv() {
    askPath(QStringLiteral("Exporter les quantités en CSV"), QStringLiteral("quantites.csv"),
            &ClassWindow::exportQuantitiesCsv);
}

void ClassWindow::askJournal() {
    const PupilDetail* pupil = shownPupil();
    // Both refusals come before the dialog, each with its own words, so that no path is asked for
    // a journal that cannot be exported.
    if (!pupil || !pupil->hasJournal) {
        statusBar()->showMessage(pupil ? QStringLiteral("Cet élève n'a pas encore de journal.")
                                       : QStringLiteral("Choisissez d'abord un élève."),
                                 kStatusMs);
        return;
    }
    askPath(QStringLiteral("Exporter le journal de l'élève"), pupil->name + QStringLiteral(".csv"),
            &ClassWindow::exportJournal);
}

void ClassWindow::askPdf() {
    // The name follows the page on show: the pupil's first, then the quantities, the groups, and
    // the class table for the rest.
    const QString suggested = shownPupil()        ? shownPupil()->name + QStringLiteral(".pdf")
                              : quantitiesShown() ? QStringLiteral("quantites.pdf")
                              : pages->currentWidget() == groupsView ? QStringLiteral("groupes.pdf")
                                                                     : QStringLiteral("classe.pdf");
    askPath(QStringLiteral("Exporter en PDF"), suggested, &ClassWindow::exportPdf);
}

void ClassWindow::askParentsPdf() {
    askPath(QStringLiteral("Exporter les pages des parents en PDF"), QStringLiteral("parents.pdf"),
            &ClassWindow::exportParentsPdf);
}

void ClassWindow::print() {
    if (pages->currentWidget() == groupsView) {
        printGroups();
        return;
    }
    guarded(QStringLiteral("L'impression a échoué"), [&] {
        // Asked before the print dialog is opened: while the quantities are being read no dialog
        // appears, and print() starts over once they are there.
        if (printLater([this] { print(); }))
            return;
        QPrinter printer(QPrinter::HighResolution);
        QPrintDialog dialog(&printer, this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        printShown(printer);
    });
}

void ClassWindow::printParents() {
    guarded(QStringLiteral("L'impression a échoué"), [&] {
        const QList<PupilDetail> pupils = parentPupilsShown();
        if (pupils.isEmpty())
            return;
        QPrinter printer(QPrinter::HighResolution);
        QPrintDialog dialog(&printer, this);
        if (dialog.exec() == QDialog::Accepted)
            printParentsOn(printer, pupils);
    });
}

// Returns true when the request was kept, and the caller must then stop; false means print now.
// Only the quantities page, while it is loading, puts a request off. Several may wait, a PDF and a
// print for instance, and they run in the order they were asked.
bool ClassWindow::printLater(const std::function<void()>& print) {
    if (!quantitiesShown() || !quantitiesView->loading())
        return false;
    afterQuantities.append(print);
    statusBar()->showMessage(
        QStringLiteral("Les quantités sont encore en lecture : l'impression suivra."));
    return true;
}

void ClassWindow::quantitiesLoaded() {
    // The list is emptied before its requests run, since each goes through printLater again and
    // could append to it during the loop.
    const QList<std::function<void()>> prints = std::exchange(afterQuantities, {});
    if (prints.isEmpty())
        return;
    // The requests print whatever page is on show, so after a change of page they would print
    // something else than the quantities asked for; they are dropped instead.
    if (!quantitiesShown()) {
        statusBar()->showMessage(
            QStringLiteral("Impression des quantités abandonnée : la grille n'est plus affichée."),
            kStatusMs);
        return;
    }
    // Cleared before the requests run, so that a message of theirs is not wiped.
    statusBar()->clearMessage();
    for (const auto& print : prints)
        print();
}

void ClassWindow::printQuantities(QPagedPaintDevice& device) const {
    // The heading takes the period from the view, whose figures are printed, rather than from the
    // selector.
    const PaperHeading heading{periodLabel(headingName(), quantitiesView->period()),
                               QDate::currentDate()};
    std::optional<EarlierQuantities> earlier;
    // Relies on the view having an earlier period whenever it has earlier figures. Without them a
    // null pointer is passed on, for a print without comparison.
    if (const ClassQuantities* before = quantitiesView->earlier())
        earlier.emplace(EarlierQuantities{*before, *quantitiesView->earlierPeriod()});
    printClassQuantities(device, quantitiesView->quantities(), heading,
                         earlier ? &*earlier : nullptr);
}

// The groups page has no branch here and would come out as the class table; exportPdf and print
// turn it aside before they get this far.
void ClassWindow::printShown(QPagedPaintDevice& device) const {
    const PaperHeading heading{periodLabel(headingName(), periods->period()), QDate::currentDate()};
    if (const PupilDetail* pupil = shownPupil())
        printPupilPage(device, *pupil, heading);
    else if (quantitiesShown())
        printQuantities(device);
    else
        printClassTable(device, shownRows(), heading);
}

QString ClassWindow::shownTitle() const {
    if (const PupilDetail* pupil = shownPupil())
        return pupil->name;
    return quantitiesShown() ? quantitiesTitle(headingName()) : headingName();
}

// Every shown pupil's detail; none, with a word in the status bar, when nobody has played.
QList<PupilDetail> ClassWindow::parentPupilsShown() {
    QList<PupilDetail> pupils =
        parentPupils(dataFolderOf(elevesFolder), shownRows(), periods->period());
    // One pupil who has played is enough for the whole list to be returned, the others included.
    // An empty table counts as nobody having played.
    if (std::ranges::none_of(pupils, hasPlayed)) {
        statusBar()->showMessage(
            QStringLiteral(
                "Aucun élève du tableau n'a encore joué : pas de page pour les parents."),
            kStatusMs);
        return {};
    }
    return pupils;
}

void ClassWindow::printParentsOn(QPagedPaintDevice& device, const QList<PupilDetail>& pupils) {
    const QStringList leftOut = printParentPages(
        device, pupils, {periodLabel(headingName(), periods->period()), QDate::currentDate()});
    statusBar()->showMessage(leftOutNote(leftOut), kStatusMs);
}

// The groups page is shown before loading() is asked, so that a read which showing it may start is
// waited for too. With the groups already there, print runs at once, inside the caller's own error
// handling.
void ClassWindow::whenGroupsRead(const std::function<void()>& print) {
    showGroups();
    if (!groupsView->loading()) {
        print();
        return;
    }
    // A request put off runs after the caller's guarded or writeExport has returned, so it carries
    // a guarded call of its own.
    afterGroups.append([this, print] { guarded(QStringLiteral("L'impression a échoué"), print); });
    statusBar()->showMessage(
        QStringLiteral("Les groupes sont encore en lecture : l'impression suivra."));
}

void ClassWindow::printGroupsOn(QPagedPaintDevice& device) {
    printSupportGroups(device, groupsView->classGroups(),
                       {periodLabel(headingName(), groupsView->period()), QDate::currentDate()});
    // Noted once on paper, so that the view can tell later whether the group read better.
    try {
        // Noted after the printing, so that a print that throws leaves no note. The pages are
        // already out at this point: an AppError here is told in the status bar and does not make
        // the print count as failed.
        noteGroups(dataFolderOf(elevesFolder), groupsView->groups());
    } catch (const AppError& error) {
        statusBar()->showMessage(
            QStringLiteral("Les groupes n'ont pas pu être notés dans groupes.csv : ") +
                faultText(error),
            kStatusMs);
    }
}

void ClassWindow::exportGroupsPdf(const QString& path) {
    writeExport(path, QStringLiteral("Le PDF n'a pas pu être enregistré"), [&] {
        whenGroupsRead([this, path] {
            writePdf(path, groupsTitle(headingName()),
                     [&](QPagedPaintDevice& device) { printGroupsOn(device); });
        });
    });
}

void ClassWindow::printGroups() {
    guarded(QStringLiteral("L'impression a échoué"), [&] {
        whenGroupsRead([this] {
            QPrinter printer(QPrinter::HighResolution);
            QPrintDialog dialog(&printer, this);
            if (dialog.exec() == QDialog::Accepted)
                printGroupsOn(printer);
        });
    });
}

bool ClassWindow::weekLoading() const {
    return weekReader->running();
}

// One read serves every request made while it runs: a second one only joins afterWeek. The request
// is appended before the test, so that it is there when the running read ends.
void ClassWindow::readWeek(const std::function<void(const WeekSummary&)>& then) {
    afterWeek.append(then);
    statusBar()->showMessage(QStringLiteral("La semaine est en lecture : l'impression suivra."));
    if (weekReader->running())
        return;
    // The job holds copies of the folder and of the week, both taken now, and does not touch the
    // window while it reads. The week stays the one of the day of asking, even if the read ends on
    // a later date.
    weekReader->start(
        [dataFolder = dataFolderOf(elevesFolder), period = weekOf(QDate::currentDate())](
            ReadProgress&) { return readWeekSummary(dataFolder, period); },
        [this](const WeekSummary& week) {
            statusBar()->clearMessage();
            // Emptied before the loop, so that a request added meanwhile waits for a read of its
            // own. Each request runs under its own guarded call.
            for (const auto& request : std::exchange(afterWeek, {}))
                guarded(QStringLiteral("L'impression a échoué"), [&] { request(week); });
        });
}

// The leading :: reaches the free function; without it the name would find the member printWeek(),
// which takes no arguments.
void ClassWindow::printWeekOn(QPagedPaintDevice& device, const WeekSummary& week) const {
    ::printWeek(device, week, {periodLabel(headingName(), week.period), QDate::currentDate()});
}

void ClassWindow::exportWeekPdf(const QString& path) {
    readWeek([this, path](const WeekSummary& week) {
        writeExport(path, QStringLiteral("Le PDF n'a pas pu être enregistré"), [&] {
            writePdf(path, weekTitle(headingName()),
                     [&](QPagedPaintDevice& device) { printWeekOn(device, week); });
        });
    });
}

void ClassWindow::printWeek() {
    readWeek([this](const WeekSummary& week) {
        QPrinter printer(QPrinter::HighResolution);
        QPrintDialog dialog(&printer, this);
        if (dialog.exec() == QDialog::Accepted)
            printWeekOn(printer, week);
    });
}
