// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QAction;
class QMenu;
class QMenuBar;

// The "Options" menu, the program's one setting: each item is checkable and remembered for this
// computer. Adding an item is one call of addOption.
namespace options {
inline const QString kFullScreen = QStringLiteral("pleinEcran");
inline const QString kKeypad = QStringLiteral("clavierEcran");
inline const QString kSayNumbers = QStringLiteral("direLesNombres");

// The menu, placed on the bar before `before`.
QMenu* addMenu(QMenuBar* bar, QAction* before);
// A checkable item, checked as this computer last left it, else as `fallback` says; its every
// change is remembered.
QAction* addOption(QMenu* menu, const QString& text, const QString& key, bool fallback);
// Whether Qt reports a touch screen: the keypad is then shown until it is turned off.
bool hasTouchScreen();
} // namespace options
