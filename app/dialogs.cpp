// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs.h"

#include "messagebox.h"
#include "messages.h"

#include <QMessageBox>
#include <QPushButton>

bool askCloseUnrecorded(QWidget* parent, Unrecorded what) {
    const QString text = what == Unrecorded::Results ? kUnrecordedQuestion : kUnjournalledQuestion;
    QMessageBox box(QMessageBox::Question, messageBoxTitle(), text, QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    QPushButton* close = box.addButton(kCloseAnywayButton, QMessageBox::DestructiveRole);
    QPushButton* stay = box.addButton(kStayButton, QMessageBox::RejectRole);
    box.setDefaultButton(stay);
    box.setEscapeButton(stay);
    box.exec();
    return box.clickedButton() == close;
}
