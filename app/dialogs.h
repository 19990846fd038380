#pragma once

class QString;
class QWidget;

// Title of the program's message boxes: the executable's name.
inline constexpr char kAppName[] = "constellation";

// A plain modal message with one OK button; returns when the pupil closes it.
void showMessage(QWidget* parent, const QString& text);

// The modal error dialog.
void showError(QWidget* parent, const QString& message);

// What could not be recorded on closing: the results, or the journal's answers.
enum class Unrecorded { Results, Answers };

// Asked when something could not be recorded on closing; true to close all the same. A stray
// Enter or Escape keeps the window.
bool askCloseUnrecorded(QWidget* parent, Unrecorded what);
