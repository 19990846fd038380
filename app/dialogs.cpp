// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs.h"

#include "colours.h"
#include "messagebox.h"
#include "messages.h"

#include <QFrame>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

bool askCloseUnrecorded(QWidget* parent, Unrecorded what) {
    const QString text = what == Unrecorded::Results ? kUnrecordedQuestion : kUnjournalledQuestion;
    QMessageBox box(QMessageBox::Question, messageBoxTitle(), text, QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    QPushButton* close = box.addButton(kCloseAnywayButton, QMessageBox::DestructiveRole);
    QPushButton* stay = box.addButton(kStayButton, QMessageBox::RejectRole);
    box.setDefaultButton(stay);
    box.setEscapeButton(stay);
    execBox(box);
    return box.clickedButton() == close;
}

void execInside(QWidget* client, QMessageBox& box, int leastButton, QWidget* besides) {
    // As behind a modal window, nothing under the box takes a click, but what stays besides it.
    QWidget cover(client);
    cover.setGeometry(client->rect());
    cover.show();
    if (besides != nullptr && besides->parentWidget() == client)
        besides->raise();
    QFrame frame(client);
    frame.setObjectName(QStringLiteral("BoxFrame"));
    frame.setFrameStyle(QFrame::Panel | QFrame::Raised);
    frame.setLineWidth(2);
    // The entry panel's colour: the box stands apart from the exercise under it.
    setColour(&frame, QPalette::Window, rgb(0xDDDDFF));
    frame.setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(&frame);
    box.setParent(&frame, Qt::Widget);
    layout->addWidget(&box);
    for (QAbstractButton* button : box.buttons()) {
        button->setMinimumSize(2 * leastButton, leastButton);
        // The green of "Commencer": the way on.
        setColour(button, QPalette::Button, rgb(0x7EFF8A));
    }
    box.show();
    frame.adjustSize();
    frame.move(client->rect().center() - frame.rect().center());
    frame.show();
    if (QPushButton* answer = box.defaultButton())
        answer->setFocus();
    box.exec();
    // The box is its caller's: the frame must not take it along.
    layout->removeWidget(&box);
    box.setParent(nullptr);
}
