// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>

// Where each component of the window stands: left and top inside its parent's
// client area, width and height.
QRect placementOf(const char* name);

// The client area under the menu bar.
inline constexpr QSize kClientSize{900, 650};

// The client area with the on-screen keypad standing right of the exercise.
inline constexpr QSize kClientWithKeypadSize{1120, 650};

// Below this the window's texts would no longer be readable: a screen smaller still cuts it.
inline constexpr double kSmallestScale = 0.75;
