// SPDX-License-Identifier: GPL-3.0-or-later
// The menu commands, the end-of-series panel and the closing of the window.
#include "messagebox.h"
#include "tform1.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>

namespace {
const QString kAbout = QStringLiteral("Ce logiciel vous est proposé par Constellation\n"
                                      "constellation@example.org");
}

void TForm1::MenuItem5Click() {
    if (state.niveau <= 1)
        return;
    recordPending();
    --state.niveau;
    // The answers stop; the clocks run on until the series is recorded, at the lowered level:
    // the line names the level now reached.
    stopAnswers();
    recordAsItStands();
    jouer();
}

void TForm1::MenuItem6Click() {
    recordPending();
    arreterSerie();
    conclureSerie();
    Entree->show();
    commence->hide();
    releasePresence();
}

void TForm1::MenuItem4Click() {
    // Recorded as on closing the window, then the program ends.
    FormClose();
    releasePresence();
    QApplication::quit();
}

void TForm1::MenuItem2Click() {
    showMessage(this, kAbout);
}

void TForm1::BitBtn2Click() {
    Fini->hide();
    jouer();
}

void TForm1::BitBtn3Click() {
    Fini->hide();
    Entree->show();
    Edit1->setEnabled(false);
    releasePresence();
}

void TForm1::BitBtn4Click() {
    releasePresence();
    // Qt 6's quit() closes the windows first: the close event records what is still waiting.
    QApplication::quit();
}

void TForm1::FormClose() {
    recordAsItStands();
}

void TForm1::recordOnLeaving() {
    recordPending();
}
