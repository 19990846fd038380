// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// What could not be recorded on closing: the results, or the journal's answers.
enum class Unrecorded { Results, Answers };

// Asked when something could not be recorded on closing; true to close all the same. A stray
// Enter or Escape keeps the window.
bool askCloseUnrecorded(QWidget* parent, Unrecorded what);
