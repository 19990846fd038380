// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "arguments.h"

// --pdf: the class table, a pupil's page, the parents' pages, the class per quantity, the support
// groups or the week's page, without a window. Returns the exit status; on failure, a one-line
// message on standard error and no PDF written.
int writePdfCommand(const Arguments& arguments);
