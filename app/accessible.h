// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How the window's own components tell assistive tools what they are: the gauge as the score
// with its value, the hidden list of folders as nothing at all, and the client drawn scaled as
// the child of the view that draws it, beside the keypad. Installed once; it costs
// nothing until an assistive tool asks.
void installAccessibility();
