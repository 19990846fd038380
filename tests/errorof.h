// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a call of the libraries throws, for the tests that check its words.

#include "errors.h"

#include <QString>

// The message of the AppError that the call throws, or a note that it threw none.
template <typename Call> QString errorOf(Call call) {
    try {
        call();
    } catch (const AppError& error) {
        return error.message();
    }
    return QStringLiteral("<no error>");
}
