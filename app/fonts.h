// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>

// The window's fonts, by the letters that name them in the window's description.
enum class FontId { A, B, C, D, E, F, G, H, I, J };

// The nearest installed face, in pixels: the layout was made on a 72-dpi screen, where a point
// is a pixel. A font given by its character cell takes the largest size whose line height
// (ascent + descent) fits that cell, so no text is cut at the bottom of its component.
QFont windowFont(FontId id);

// The gauge's score: "times", 36, bold.
QFont scoreFont();
