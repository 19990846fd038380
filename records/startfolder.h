// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where a window program works when it starts. On Windows, one started in its own folder (from
// the Start menu or a USB key) works in the user's Documents, as on Linux in the home folder;
// started elsewhere (a shortcut whose working folder is the class's share), it stays there.
// Linux's programs stay where they were started. Call it once the application is made.
void enterWorkingFolder();
