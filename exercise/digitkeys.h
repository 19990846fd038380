// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QChar>
#include <optional>

class QKeyEvent;

// The digit that the pressed key carries, whatever the layout and the state of Shift, Caps Lock
// and Num Lock: a key of the top row ("1" to "0"), or a digit of the keypad, which sends a
// navigation key while Num Lock is off. None for any other key, or with Ctrl, Alt, AltGr or Meta
// held.
std::optional<QChar> digitCarriedBy(const QKeyEvent& key);
