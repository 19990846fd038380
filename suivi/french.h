#pragma once

class QCoreApplication;

// The program is French whatever the locale: Qt's own dialogs (open, save, print) too, and the
// dates they show. Loads Qt's French translation when it is installed.
void speakFrench(QCoreApplication& app);
