// SPDX-License-Identifier: GPL-3.0-or-later
// Loading a player's results file and recording a series in it.
#include "errors.h"
#include "historylist.h"
#include "journal.h"
#include "playername.h"
#include "resultsfile.h"
#include "resultsmerge.h"
#include "tform1.h"

#include <QComboBox>
#include <QPushButton>
#include <algorithm>

namespace {
// Keeps the series' line with its pupil's whole file until it is written. A line still
// waiting for the same pupil goes in before it, so that neither overwrites the other.
void holdSeries(QList<PendingSeries>& pending, const QList<QByteArray>& shown, int level,
                const QString& name, const QString& line) {
    const auto held = std::ranges::find(pending, name, &PendingSeries::player);
    const QList<QByteArray> lines = held != pending.end() ? splitLines(held->content) : shown;
    PendingSeries series{name, recordedForm(level, lines.mid(kHeadingLine), line), true,
                         held != pending.end() ? held->known : shown,
                         held != pending.end() ? held->earlier : EarlierSave{}};
    if (held != pending.end())
        *held = std::move(series);
    else
        pending.append(std::move(series));
}
} // namespace

void TForm1::chargeinfos() {
    ListBox1->clear();
    state.joueur = ComboBox1->currentText();
    state.joueurChoisi = true;
    historyUnread = false;
    if (!playerFileExists(state.repertoire, state.joueur))
        return;
    // Until this load completes the list does not hold the file: nothing may be recorded over
    // it, so nobody may play a series for it either.
    historyUnread = true;
    BitBtn1->setEnabled(false);
    // A series still waiting for this pupil's file is part of it already: its level and line.
    const auto held = std::ranges::find(pendingSeries, state.joueur, &PendingSeries::player);
    ResultsFile file = held != pendingSeries.end()
                           ? resultsOf(held->content)
                           : readResultsFile(state.repertoire + state.joueur);
    state.niveau = file.level;
    ListBox1->setLines(std::move(file.lines));
    historyUnread = false;
    BitBtn1->setEnabled(true);
    showPlayerTitle();
}

QString TForm1::seriesJournalPath() const {
    if (historyUnread || !state.joueurChoisi || !isValidPlayerName(state.joueur) ||
        !playerFileExists(state.repertoire, state.joueur))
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
    while (!pendingSeries.isEmpty()) {
        PendingSeries& first = pendingSeries.first();
        const QByteArray content =
            saveMerged(state.repertoire + first.player, first.known, first.content, first.earlier);
        const PendingSeries series = first;
        pendingSeries.removeFirst();
        if (series.ofThisSeries)
            state.enjeu = true;
        if (series.player != state.joueur)
            continue;
        // This series' own record reloads the file; an older one only shows its lines, so
        // that the level of the series under way stays as it is.
        if (series.ofThisSeries)
            chargeinfos();
        else
            ListBox1->setLines(splitLines(content));
    }
}
