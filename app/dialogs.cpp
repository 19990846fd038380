// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs.h"

#include "messagebox.h"

#include <QMessageBox>
#include <QPushButton>

bool askCloseUnrecorded(QWidget* parent, Unrecorded what) {
    const QString text =
        what == Unrecorded::Results
            ? QStringLiteral("Les résultats de cette série n'ont pas pu être enregistrés. "
                             "Fermer quand même ?")
            : QStringLiteral("Les réponses de cette série n'ont pas pu être enregistrées. "
                             "Fermer quand même ?");
    QMessageBox box(QMessageBox::Question, messageBoxTitle(), text, QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    QPushButton* close =
        box.addButton(QStringLiteral("&Fermer sans enregistrer"), QMessageBox::DestructiveRole);
    QPushButton* stay = box.addButton(QStringLiteral("&Rester"), QMessageBox::RejectRole);
    box.setDefaultButton(stay);
    box.setEscapeButton(stay);
    box.exec();
    return box.clickedButton() == close;
}
