// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QCoreApplication;

// Before the application is made: Qt's file dialogs write their dates as the system's locale
// does, so the system is told French dates whatever LANG or LC_ALL says (LC_ALL, which would
// override it, becomes LANG).
void frenchDatesInDialogs();
// Once the application is made: Qt has read the French dates, and the environment and the C
// library go back to the user's locale, which a computer without French locales could not set.
void userLocaleBack();

// The program is French whatever the locale: Qt's own dialogs (open, save, print) too, and the
// dates they show. Loads Qt's French translation when it is installed, and the few words it
// lacks.
void speakFrench(QCoreApplication& app);
