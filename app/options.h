#pragma once

// The "Options" menu: the program's settings, kept for this computer.

#include <QString>

class QAction;
class QMenu;
class QMenuBar;

// A setting: its key in the computer's settings and its value until the user changes it.
struct Option {
    const char* key;
    bool byDefault;
};

// "Dire les nombres": a wrong answer's number and the end of a series said aloud.
inline constexpr Option kSayNumbers{"direLesNombres", true};

// The menu, in the bar before the menu `before` holds.
QMenu* addOptionsMenu(QMenuBar* bar, QMenu* before);
// A checkable item of the menu, checked as the option is stored.
QAction* addOptionItem(QMenu* menu, const QString& text, Option option);
bool storedOption(Option option);
void storeOption(Option option, bool value);
