#pragma once

#include <functional>

class QWidget;

// Runs a handler; an error it raises is shown in the error dialog and the pupil
// goes on. Nothing is thrown through Qt's frames, which are built without exceptions.
void runGuarded(QWidget* parent, const std::function<void()>& handler);
