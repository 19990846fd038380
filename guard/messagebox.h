// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QString;
class QWidget;

// The title of every message box: the program's name as the application gives it, so that
// each program's boxes say which program speaks.
QString messageBoxTitle();

// A plain modal message with one OK button; returns when the user closes it.
void showMessage(QWidget* parent, const QString& text);

// The modal error dialog.
void showError(QWidget* parent, const QString& message);
