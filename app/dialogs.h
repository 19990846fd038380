// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QMessageBox;
class QWidget;

// What could not be recorded on closing: the results, or the journal's answers.
enum class Unrecorded { Results, Answers };

// Asked when something could not be recorded on closing; true to close all the same. A stray
// Enter or Escape keeps the window.
bool askCloseUnrecorded(QWidget* parent, Unrecorded what);

// Shows the box in the middle of `client`, drawn as the client is (scaled with it in full
// screen), until it is answered; what lies under it takes no click meanwhile, but `besides`, a
// child of the client or none. Its buttons are at least `leastButton` pixels of the client high
// and twice as wide.
void execInside(QWidget* client, QMessageBox& box, int leastButton, QWidget* besides);
