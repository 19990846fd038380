// Loading a player's results file and recording a series in it.
#include "app/tform1.h"
#include "players/errors.h"
#include "players/playername.h"
#include "players/resultsfile.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

namespace {
// The history starts at the list's third line, the heading.
constexpr int kFirstHistoryLine = 2;
constexpr int kRawLine = Qt::UserRole;
} // namespace

void TForm1::chargeinfos() {
    ListBox1->clear();
    state.joueur = ComboBox1->currentText();
    historyUnread = false;
    if (!playerFileExists(state.repertoire, state.joueur))
        return;
    // Until this load completes the list does not hold the file: nothing may be recorded over it.
    historyUnread = true;
    const ResultsFile file = readResultsFile(state.repertoire + state.joueur);
    state.niveau = file.level;
    for (const QByteArray& line : file.lines) {
        auto* item = new QListWidgetItem(QString::fromUtf8(line));
        item->setData(kRawLine, line);
        ListBox1->addItem(item);
    }
    state.infos = QString::fromUtf8(file.lines.last());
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
        QList<QByteArray> history;
        for (int i = kFirstHistoryLine; i < ListBox1->count(); ++i)
            history.append(ListBox1->item(i)->data(kRawLine).toByteArray());
        writeWhole(state.repertoire + name, recordedForm(state.niveau, history, line));
        chargeinfos();
    }
    state.enjeu = 1;
}
