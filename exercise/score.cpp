// SPDX-License-Identifier: GPL-3.0-or-later
// The gauge and the score on it.
#include "gauge.h"
#include "tform1.h"

void TForm1::gaugeProgress(int percent) {
    gauge->showProgress(percent);
}

void TForm1::lescore(int number) {
    gaugeProgress(state.nbquestions);
    gauge->showNumber(number);
    // The pupil sees a point counted at once, not at the next tick.
    gauge->repaint();
}
