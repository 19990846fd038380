// Loading a player's results file and recording a series in it.
#include "app/tform1.h"
#include "core/errors.h"
#include "core/playername.h"
#include "core/resultsfile.h"
#include "players/historylist.h"

#include <QComboBox>
#include <QPushButton>

namespace {
// The history starts at the list's third line, the heading.
constexpr int kFirstHistoryLine = 2;
} // namespace

void TForm1::chargeinfos() {
    ListBox1->clear();
    state.joueur = ComboBox1->currentText();
    historyUnread = false;
    if (!playerFileExists(state.repertoire, state.joueur))
        return;
    // Until this load completes the list does not hold the file: nothing may be recorded over it.
    historyUnread = true;
    ResultsFile file = readResultsFile(state.repertoire + state.joueur);
    state.niveau = file.level;
    state.infos = QString::fromUtf8(file.lines.last());
    ListBox1->setLines(std::move(file.lines));
    historyUnread = false;
    BitBtn1->setEnabled(true);
    showPlayerTitle();
}

void TForm1::enregistrer(const QString& name, const QString& line) {
    const bool nothingToRecord =
        state.score == 0 || state.joueur == u"null" || state.enjeu == 1 || !isValidPlayerName(name);
    if (!nothingToRecord) {
        if (historyUnread)
            throw AppError(QStringLiteral("The results of \"%1\" were not recorded: their file "
                                          "could not be read, and recording would erase it.")
                               .arg(name));
        const QList<QByteArray> history = ListBox1->lines().mid(kFirstHistoryLine);
        writeWhole(state.repertoire + name, recordedForm(state.niveau, history, line));
        chargeinfos();
    }
    state.enjeu = 1;
}
