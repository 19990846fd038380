// SPDX-License-Identifier: GPL-3.0-or-later
// The on-screen keypad, shown from "Options › Clavier à l'écran", and its keys.
#include "errorguard.h"
#include "keypad.h"
#include "layout.h"
#include "tform1.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>

void TForm1::KeypadItemClick() {
    const bool shown = KeypadItem->isChecked();
    if (shown && keypad == nullptr) {
        keypad = new Keypad(clientArea);
        keypad->setGeometry(placementOf("Keypad"));
        keypad->setTyping(Edit1->isEnabled());
        connect(keypad, &Keypad::keyPressed, this, [this](int key, const QString& text) {
            runGuarded(this, [&] { keypadPressed(key, text); });
        });
    }
    fitWindow();
}

void TForm1::keypadPressed(int key, const QString& text) {
    // "Valider" answers a box shown in the window as Return does.
    if (openBox != nullptr) {
        QWidget* focus = QApplication::focusWidget();
        QWidget* target = focus != nullptr && openBox->isAncestorOf(focus) ? focus : openBox;
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, key, Qt::NoModifier, text);
            QApplication::sendEvent(target, &event);
        }
        return;
    }
    if (!Edit1->isEnabled())
        return;
    // Through the field's own key filter and editing, then on to the window as a key it leaves.
    // Drawn scaled, the client is a window of its own, where a key left by the field stops.
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, key, Qt::NoModifier, text);
        QApplication::sendEvent(Edit1, &event);
        if (!event.isAccepted() && Edit1->window() != this)
            QApplication::sendEvent(this, &event);
    }
}
