// SPDX-License-Identifier: GPL-3.0-or-later
#include "errorguard.h"

#include "errors.h"
#include "messagebox.h"

// Turns whatever a handler throws into an AppError and passes it to a report callback, which for a
// window is the error dialog.
void runGuarded(QWidget* parent, const std::function<void()>& handler) {
    runGuarded(handler, [parent](const AppError& error) { showError(parent, error.message()); });
}

void runGuarded(const std::function<void()>& handler,
                const std::function<void(const AppError&)>& report) {
    try {
        handler();
    } catch (const AppError& error) {
        report(error);
    } catch (const std::exception& error) {
        report(AppError(QString::fromLocal8Bit(error.what())));
    } catch (...) {
        // Catches thrown values that don't derive from std::exception, which carry no text to
        // show.
        report(AppError(QStringLiteral("Unexpected error")));
    }
}
