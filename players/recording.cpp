// SPDX-License-Identifier: GPL-3.0-or-later
// Loading a player's results file and recording a series in it. The file work runs on the
// share's thread: what it finds is shown, and what it records is let go, once it answers.
#include "errors.h"
#include "historylist.h"
#include "journal.h"
#include "playername.h"
#include "resultsfile.h"
#include "resultsmerge.h"
#include "sharejobs.h"
#include "tform1.h"

#include <QComboBox>
#include <QPushButton>
#include <algorithm>
#include <memory>

namespace {
// The newest series still waiting for the pupil's file, or nothing.
const PendingSeries* lastHeld(const QList<PendingSeries>& pending, const QString& name) {
    const auto held =
        std::ranges::find(pending.crbegin(), pending.crend(), name, &PendingSeries::player);
    return held != pending.crend() ? &*held : nullptr;
}

// Keeps the series' line with its pupil's whole file until it is written. A line still
// waiting for the same pupil goes in before it, so that neither overwrites the other; one on
// its way to the file stays as it left, and this one follows it.
void holdSeries(QList<PendingSeries>& pending, const QList<QByteArray>& shown, int level,
                const QString& name, const QString& line) {
    const PendingSeries* held = lastHeld(pending, name);
    const QList<QByteArray> lines = held != nullptr ? splitLines(held->content) : shown;
    const bool follows = held != nullptr && held->saving;
    PendingSeries series{name, recordedForm(level, lines.mid(kHeadingLine), line), true,
                         held == nullptr ? shown
                         : follows       ? lines
                                         : held->known,
                         held != nullptr && !follows ? held->earlier : EarlierSave{}};
    if (held != nullptr && !follows)
        pending[held - pending.constData()] = std::move(series);
    else
        pending.append(std::move(series));
}

} // namespace

void TForm1::chargeinfos() {
    ListBox1->clear();
    state.joueur = ComboBox1->currentText();
    state.joueurChoisi = true;
    playerFileFound = false;
    // Until this load completes the list does not hold the file: nothing may be recorded over
    // it, so nobody may play a series for it either.
    historyUnread = true;
    // A series still waiting for this pupil's file is part of it already: its level and line.
    const bool held = lastHeld(pendingSeries, state.joueur) != nullptr;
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
    const PendingSeries* held = lastHeld(pendingSeries, job.name);
    ResultsFile file = held != nullptr ? resultsOf(held->content) : job.file;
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
    return state.enjeu || std::ranges::any_of(pendingSeries, &PendingSeries::ofThisSeries);
}

void TForm1::enregistrer(const QString& name, const QString& line) {
    const bool nothingToRecord =
        state.score == 0 || !state.joueurChoisi || seriesHandedOver() || !isValidPlayerName(name);
    if (!nothingToRecord) {
        if (historyUnread)
            throw AppError(QStringLiteral("The results of \"%1\" were not recorded: their file "
                                          "could not be read, and recording would erase it.")
                               .arg(name));
        holdSeries(pendingSeries, ListBox1->lines(), state.niveau, name, line);
    }
    recordPending();
    state.enjeu = true;
}

void TForm1::recordPending() {
    savePending(false);
}

void TForm1::retryPending() {
    savePending(true);
}

void TForm1::savePending(bool quiet) {
    // One save at a time: the next starts when the share answers this one.
    if (pendingSeries.isEmpty() || pendingSeries.first().saving)
        return;
    PendingSeries& first = pendingSeries.first();
    first.saving = true;
    const auto job = std::make_shared<SaveJob>(SaveJob{
        state.repertoire + first.player, first.known, first.content, first.earlier, {}, quiet});
    const auto work = [job] {
        job->written = saveMerged(job->path, job->known, job->content, job->earlier);
    };
    const auto done = [this, job](std::exception_ptr failure) { saved(*job, failure); };
    if (!share.run(work, done))
        shareLate();
}

void TForm1::saved(const SaveJob& job, std::exception_ptr failure) {
    PendingSeries& first = pendingSeries.first();
    first.saving = false;
    // What reached the file, even when the share said it failed.
    first.earlier = job.earlier;
    // A retry fails in silence: the pupil was told when the series could not be recorded.
    if (failure && job.quiet)
        return;
    if (failure)
        std::rethrow_exception(failure);
    const PendingSeries series = pendingSeries.takeFirst();
    if (series.ofThisSeries)
        state.enjeu = true;
    if (series.player == state.joueur) {
        // This series' own record reloads the file; an older one only shows its lines, so
        // that the level of the series under way stays as it is.
        if (series.ofThisSeries)
            chargeinfos();
        else
            ListBox1->setLines(splitLines(job.written));
    }
    savePending(job.quiet);
}
