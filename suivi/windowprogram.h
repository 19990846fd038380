// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Replaces this process with the window program, given the same arguments: it links Qt Widgets
// and Print Support, whose loading took half of the CSV's start. Returns only when it cannot,
// with a one-line message on standard error.
int runWindowProgram(char** argv);
