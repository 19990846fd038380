#pragma once

#include "arguments.h"

// --pdf: the class table, a pupil's page, the parents' pages or the class per quantity, without a
// window. Returns the exit status; on failure, a one-line message on standard error and no PDF
// written.
int writePdfCommand(const Arguments& arguments);
