// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the screenshots of the teachers' program from a made-up class:
//   ./build/tools/suivishots packaging/screenshots [ELEVES]
// and keeps the made-up class in ELEVES when given (tools/suivishots/paper.sh prints it).
// Runs on the offscreen platform; no display is needed.

#include "classfixture/classfixture.h"
#include "classwindow.h"
#include "groupsview.h"
#include "quantitiesview.h"

#include <QApplication>
#include <QTableView>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QTemporaryDir dir;
    const QString eleves =
        argc > 2 ? QString::fromLocal8Bit(argv[2]) : dir.filePath(QStringLiteral("Eleves"));
    ClassShape shape;
    shape.pupils = 16;
    shape.series = 60;
    shape.questionsPerSeries = 40;
    shape.lastDay = QDate::currentDate();
    shape.firstDay = shape.lastDay.addDays(-120);
    shape.varied = true;
    writeClassFolder(eleves, shape);

    ClassWindow window(eleves);
    window.resize(1180, 620);
    window.show();
    QApplication::processEvents();
    const bool classSaved = window.grab().save(out + QStringLiteral("/suivi-classe.png"));
    window.resize(1000, 820);
    window.showPupil(pupilName(2, shape.pupils));
    QApplication::processEvents();
    const bool pupilSaved = window.grab().save(out + QStringLiteral("/suivi-eleve.png"));
    window.resize(1180, 720);
    window.showQuantities();
    while (window.quantities()->loading())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const QList<ClassConfusion>& confusions = window.quantities()->quantities().confusions;
    window.quantities()->chooseQuantity(confusions.isEmpty() ? 47 : confusions[0].confusion.shown);
    QApplication::processEvents();
    const bool quantitiesSaved = window.grab().save(out + QStringLiteral("/suivi-quantites.png"));
    window.showLevels();
    QApplication::processEvents();
    const bool levelsSaved = window.grab().save(out + QStringLiteral("/suivi-niveaux.png"));
    // The groups as they open: on each pupil's last two weeks of play at his level.
    window.showGroups();
    while (window.loading() || window.groups()->loading())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QApplication::processEvents();
    const bool groupsSaved = window.grab().save(out + QStringLiteral("/suivi-groupes.png"));
    if (!classSaved || !pupilSaved || !quantitiesSaved || !levelsSaved || !groupsSaved) {
        std::fprintf(stderr, "suivishots: cannot write into %s\n", qPrintable(out));
        return 1;
    }
    return 0;
}
