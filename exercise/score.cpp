// The gauge, the score on it, and the end of a series.
#include "guard/messagebox.h"
#include "app/tform1.h"
#include "app/timers.h"
#include "core/levels.h"
#include "core/summary.h"
#include "exercise/gauge.h"

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <exception>

void TForm1::gaugeProgress(int percent) {
    gauge->showProgress(percent);
}

void TForm1::lescore(int number) {
    gaugeProgress(state.nbquestions);
    gauge->showNumber(number);
    // The pupil sees a point counted at once, not at the next tick.
    gauge->repaint();
}

void TForm1::Timer2Timer() {
    ++state.nbquestions;
    gaugeProgress(state.nbquestions);
    lescore(state.score);
    if (state.nbquestions != kSeriesTicks)
        return;
    arreterSerie();
    // Recorded before the box: a session that ends while it is open loses nothing. A failure
    // is shown after it, as the pupil reads the end first.
    std::exception_ptr failure;
    try {
        conclureSerie();
    } catch (...) {
        failure = std::current_exception();
    }
    showMessage(this, QStringLiteral("C'est fini pour cette fois !"));
    Fini->show();
    if (failure)
        std::rethrow_exception(failure);
}

void TForm1::arreterSerie() {
    setTimerEnabled(Timer2, false);
    setTimerEnabled(Timer3, false);
    journal.endSeries();
    Edit1->setEnabled(false);
    BitBtn5->setEnabled(false);
}

void TForm1::conclureSerie() {
    // A series promotes once: one whose line is already built keeps the level it reached.
    Promotion promotion{state.niveau, summaryLine(state.niveau, state.score)};
    if (!seriesHandedOver())
        promotion = promote(state.niveau, state.score);
    state.niveau = promotion.niveau;
    enregistrer(state.joueur, promotion.line);
}
