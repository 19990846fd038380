// Preparing, starting and pacing a series.
#include "app/tform1.h"
#include "app/timers.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {
constexpr int kPauseTicks = 5;
}

void TForm1::jouer() {
    journal.endSeries();
    setTimerEnabled(Timer2, false);
    // A pause under way would bring a question behind "Commencer": cancel it, and
    // let every pause count its ticks from 0.
    setTimerEnabled(Timer3, false);
    state.etape = 0;
    // Before the level sets the answer's size.
    prepareExerciseScreen();
    leniveau();
    commence->show();
    Entree->hide();
    // Nothing of the last screen stays over this one: neither the end panel, which would
    // cover the answer field, nor the correction of an answer that the end cut short.
    Fini->hide();
    Label3->hide();
    Label2->hide();
    BitBtn1->setEnabled(false);
    state.enjeu = 0;
    // A line still waiting for its file stays its own series', not this one's.
    for (PendingSeries& series : pendingSeries)
        series.ofThisSeries = false;
}

void TForm1::reinitialiser() {
    showPlayerTitle();
    state.score = 0;
    state.nbquestions = 0;
    gaugeProgress(0);
    lescore(0);
}

void TForm1::commenceClick() {
    commence->hide();
    state.enjeu = 0;
    BitBtn5->setEnabled(true);
    setTimerEnabled(Timer2, true);
    setTimerEnabled(Timer3, false);
    state.etape = 0;
    journal.startSeries(seriesJournalPath(), state.niveau);
    proposer();
}

void TForm1::Timer3Timer() {
    ++state.etape;
    if (state.etape != kPauseTicks)
        return;
    setTimerEnabled(Timer3, false);
    proposer();
    state.etape = 0;
    Edit1->setEnabled(true);
}
