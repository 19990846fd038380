// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QObject;

// SIGTERM and SIGHUP end the program as closing its window does. The handler only writes to a
// pipe; the event loop reads it and asks the application to quit, which closes the windows.
void quitOnSignals(QObject* parent);
