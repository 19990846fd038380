// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How the window's own components tell assistive tools what they are: the gauge as the score
// with its value, and the hidden list of folders as nothing at all. Installed once; it costs
// nothing until an assistive tool asks.
void installAccessibility();
