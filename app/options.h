// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QAction;
class QMenu;
class QMenuBar;

// The "Options" menu, the program's one setting: each item is checkable and remembered for this
// computer and user, never on the share. Adding an item is one call of addOption.
namespace options {
// The settings file, named by Qt after these two: ~/.config/Constellation/constellation.conf
// (under $XDG_CONFIG_HOME when set), a key=true|false line per item under [General].
inline const QString kOrganisation = QStringLiteral("Constellation");
inline const QString kApplication = QStringLiteral("constellation");

// "Plein écran" (F11): the window fills the screen; unchecked at first.
inline const QString kFullScreen = QStringLiteral("pleinEcran");
inline constexpr bool kFullScreenAtFirst = false;
// "Clavier à l'écran": the keypad beside the answer; at first checked on a touch screen only
// (hasTouchScreen()).
inline const QString kKeypad = QStringLiteral("clavierEcran");
// "Dire les nombres": the number expected said aloud after a wrong answer; checked at first.
inline const QString kSayNumbers = QStringLiteral("direLesNombres");
inline constexpr bool kSayNumbersAtFirst = true;

// The menu, placed on the bar before `before`.
QMenu* addMenu(QMenuBar* bar, QAction* before);
// A checkable item, checked as this computer last left it, else as `fallback` says; its every
// change is remembered.
QAction* addOption(QMenu* menu, const QString& text, const QString& key, bool fallback);
// Whether Qt reports a touch screen: the keypad is then shown until it is turned off.
bool hasTouchScreen();
} // namespace options
