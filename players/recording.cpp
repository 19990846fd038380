// SPDX-License-Identifier: GPL-3.0-or-later
// Loading a player's results file and recording a series in it. The file work runs on the
// share's thread: what it finds is shown, and what it records is let go, once it answers.
#include "errors.h"
#include "historylist.h"
#include "journal.h"
#include "messages.h"
#include "playername.h"
#include "resultsfile.h"
#include "sharejobs.h"
#include "tform1.h"

#include <QComboBox>
#include <QPushButton>
#include <memory>

void TForm1::chargeinfos() {
    ListBox1->clear();
    state.joueur = ComboBox1->currentText();
    state.joueurChoisi = true;
    playerFileFound = false;
    // Until this load completes the list does not hold the file: nothing may be recorded over
    // it, so nobody may play a series for it either.
    historyUnread = true;
    // A series still waiting for this pupil's file is part of it already: its level and line.
    const bool held = !recorder.heldFile(state.joueur).isEmpty();
    const auto job = std::make_shared<LoadJob>(LoadJob{state.joueur, false, {}});
    const auto work = [job, folder = state.repertoire, held] {
        job->found = playerFileExists(folder, job->name);
        if (job->found && !held)
            job->file = readResultsFile(folder + job->name);
    };
    const auto done = [this, job](std::exception_ptr failure) { loaded(*job, failure); };
    if (!share.run(work, done)) {
        BitBtn1->setEnabled(false);
        shareLate();
    }
}

void TForm1::loaded(const LoadJob& job, std::exception_ptr failure) {
    // Another pupil was chosen since: hers is the load that counts.
    if (job.name != state.joueur || !state.joueurChoisi)
        return;
    playerFileFound = job.found;
    if (failure) {
        BitBtn1->setEnabled(false);
        std::rethrow_exception(failure);
    }
    historyUnread = false;
    if (!job.found)
        return;
    const QByteArray held = recorder.heldFile(job.name);
    ResultsFile file = held.isEmpty() ? job.file : resultsOf(held);
    state.niveau = file.level;
    ListBox1->setLines(std::move(file.lines));
    BitBtn1->setEnabled(true);
    showPlayerTitle();
}

QString TForm1::seriesJournalPath() const {
    if (historyUnread || !state.joueurChoisi || !isValidPlayerName(state.joueur) ||
        !playerFileFound)
        return {};
    return journalPath(state.repertoire, state.joueur);
}

bool TForm1::seriesHandedOver() const {
    return state.enjeu || recorder.holdsThisSeries();
}

void TForm1::enregistrer(const QString& name, const QString& line) {
    const bool nothingToRecord =
        state.score == 0 || !state.joueurChoisi || seriesHandedOver() || !isValidPlayerName(name);
    if (!nothingToRecord) {
        if (historyUnread)
            throw AppError(unrecordedText(name, kUnreadHistory));
        recorder.holdLine(name, state.repertoire + name, ListBox1->lines(), state.niveau, line);
    }
    recordPending();
    state.enjeu = true;
}

void TForm1::recordPending() {
    recorder.save(false);
}

void TForm1::retryPending() {
    recorder.save(true);
}

void TForm1::seriesRecorded(const QString& pupil, const QByteArray& written, bool ofThisSeries) {
    if (ofThisSeries)
        state.enjeu = true;
    if (pupil != state.joueur)
        return;
    // This series' own record reloads the file; an older one only shows its lines, so that the
    // level of the series under way stays as it is.
    if (ofThisSeries)
        chargeinfos();
    else
        ListBox1->setLines(splitLines(written));
}
