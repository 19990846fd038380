// SPDX-License-Identifier: GPL-3.0-or-later
#include "messagebox.h"

#include <QGuiApplication>
#include <QMessageBox>

namespace {
BoxPresenter& presenter() {
    static BoxPresenter installed;
    return installed;
}

void showBox(QWidget* parent, QMessageBox::Icon icon, const QString& text) {
    QMessageBox box(icon, messageBoxTitle(), text, QMessageBox::Ok, parent);
    // Names and file contents end up in these texts: never read them as markup.
    box.setTextFormat(Qt::PlainText);
    execBox(box);
}
} // namespace

QString messageBoxTitle() {
    // Unless a program sets it, the executable's name.
    return QGuiApplication::applicationDisplayName();
}

void showMessage(QWidget* parent, const QString& text) {
    showBox(parent, QMessageBox::NoIcon, text);
}

void showError(QWidget* parent, const QString& message) {
    showBox(parent, QMessageBox::Critical, message);
}

void execBox(QMessageBox& box) {
    if (!presenter() || !presenter()(box))
        box.exec();
}

void setBoxPresenter(BoxPresenter installed) {
    presenter() = std::move(installed);
}
