#pragma once

#include "suivi/arguments.h"

// --pdf: the class table, a pupil's page or the parents' pages, without a window. Returns the
// exit status; on failure, a one-line message on standard error and no PDF written.
int writePdfCommand(const Arguments& arguments);
