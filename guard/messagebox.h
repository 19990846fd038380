// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QMessageBox;
class QString;
class QWidget;

// The title of every message box: the program's name as the application gives it, so that
// each program's boxes say which program speaks.
QString messageBoxTitle();

// A plain modal message with one OK button; returns when the user closes it.
void showMessage(QWidget* parent, const QString& text);

// The modal error dialog.
void showError(QWidget* parent, const QString& message);

// Shows a box until it is answered: through the program's presenter when it takes the box,
// else as the toolkit's own modal window.
void execBox(QMessageBox& box);
// A window that draws its boxes itself, as large as its content, installs one; it returns
// false for a box it leaves to the toolkit.
using BoxPresenter = std::function<bool(QMessageBox& box)>;
void setBoxPresenter(BoxPresenter presenter);
