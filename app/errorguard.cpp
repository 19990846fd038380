/*
 * Turns what a handler throws into an error dialog, so that control comes back to the caller by an
 * ordinary return.
 */
#include "app/errorguard.h"

#include "app/dialogs.h"
#include "core/errors.h"

void runGuarded(QWidget* parent, const std::function<void()>& handler) {
    try {
        handler();
    } catch (const AppError& error) {
        showError(parent, error.message());
    } catch (const std::exception& error) {
        showError(parent, QString::fromLocal8Bit(error.what()));
    } catch (...) {
        showError(parent, QStringLiteral("Unexpected error"));
    }
}
