// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class AppError;
class QWidget;

// Runs a handler; an error it raises is shown in the error dialog and the user
// goes on. Nothing is thrown through Qt's frames, which are built without exceptions.
void runGuarded(QWidget* parent, const std::function<void()>& handler);

// The same for a program that words and shows its errors its own way: any error the handler
// raises reaches report as an AppError.
void runGuarded(const std::function<void()>& handler,
                const std::function<void(const AppError&)>& report);
