// SPDX-License-Identifier: GPL-3.0-or-later
// A series' life, in order: prepared, started, paced by its clocks, stopped and recorded. The
// commands that end a series early ("Niveau précédent", "Changer de joueur", "Quitter", the
// window's close) call these same steps.
#include "levels.h"
#include "messagebox.h"
#include "promotion.h"
#include "summaryline.h"
#include "tform1.h"
#include "timers.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <exception>

namespace {
constexpr int kPauseTicks = 5;
const QString kEndMessage = QStringLiteral("C'est fini pour cette fois !");
} // namespace

// Prepare: the exercise screen with "Commencer", at the current level.
void TForm1::jouer() {
    // A pupil let go ("Changer de joueur", "Autre joueur") and still chosen is taken again:
    // another computer may have taken her since, and then she is refused as at her choice.
    // A copy: a refusal forgets the player.
    if (const QString pupil = state.joueur;
        state.joueurChoisi && claimPresence(pupil) == Claim::Refused)
        return;
    // A series still under way stops first. A pause under way would bring a question behind
    // "Commencer": its clock stops with the others, and every pause counts its ticks from 0.
    arreterSerie();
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
    state.enjeu = false;
    // A line still waiting for its file stays its own series', not this one's.
    recorder.nextSeries();
    // What waits since a failure is written as another series is prepared, in silence: the
    // pupil was told.
    retryPending();
}

void TForm1::reinitialiser() {
    showPlayerTitle();
    state.score = 0;
    state.nbquestions = 0;
    gaugeProgress(0);
    lescore(0);
}

// Start: "Commencer".
void TForm1::commenceClick() {
    commence->hide();
    state.enjeu = false;
    BitBtn5->setEnabled(true);
    setTimerEnabled(Timer2, true);
    setTimerEnabled(Timer3, false);
    state.etape = 0;
    journal.startSeries(state.joueur, seriesJournalPath(), state.niveau);
    proposer();
}

// Tick of the series clock; the last one ends the series.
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
    // Heard as it is read: the voice does not wait for the box, nor the box for the voice.
    dire(kEndMessage);
    showMessage(this, kEndMessage);
    Fini->show();
    if (failure)
        std::rethrow_exception(failure);
}

// Tick of the pause after an answer; the last one shows the next question.
void TForm1::Timer3Timer() {
    ++state.etape;
    if (state.etape != kPauseTicks)
        return;
    setTimerEnabled(Timer3, false);
    proposer();
    state.etape = 0;
    Edit1->setEnabled(true);
}

// Stop: the clocks, the journal of the series, handed to the recorder, and the answer.
void TForm1::arreterSerie() {
    setTimerEnabled(Timer2, false);
    setTimerEnabled(Timer3, false);
    journal.endSeries();
    stopAnswers();
}

void TForm1::stopAnswers() {
    Edit1->setEnabled(false);
    BitBtn5->setEnabled(false);
}

// Record, at the series' end or on "Changer de joueur": the promotion, then the results line.
void TForm1::conclureSerie() {
    // A series promotes once: one whose line is already built keeps the level it reached.
    Promotion promotion{state.niveau, summaryLine(state.niveau, state.score)};
    if (!seriesHandedOver())
        promotion = promote(state.niveau, state.score);
    state.niveau = promotion.niveau;
    enregistrer(state.joueur, promotion.line);
}

// Record a series cut short, at the level it names, without promotion: its journal, then its
// results line.
void TForm1::recordAsItStands() {
    journal.endSeries();
    enregistrer(state.joueur, summaryLine(state.niveau, state.score));
}
