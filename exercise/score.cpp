// The gauge and the score on it.
#include "app/tform1.h"
#include "exercise/gauge.h"

void TForm1::gaugeProgress(int percent) {
    gauge->showProgress(percent);
}

void TForm1::lescore(int number) {
    gaugeProgress(state.nbquestions);
    gauge->showNumber(number);
    // The pupil sees a point counted at once, not at the next tick.
    gauge->repaint();
}
