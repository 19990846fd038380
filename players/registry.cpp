// SPDX-License-Identifier: GPL-3.0-or-later
// The data folder, registration and the choice of a player.
#include "datafolder.h"
#include "embedded.h"
#include "messagebox.h"
#include "playername.h"
#include "resultsfile.h"
#include "tform1.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <memory>

namespace {
const QString kEntryPrompt = QStringLiteral("Inscrire nouveau joueur ici.");
const QString kStartLevel = QStringLiteral("1");

// What the name itself allows; whether the folder holds it already, the share tells.
bool acceptsNewName(const QString& name) {
    return name != u" " && name != kEntryPrompt && isValidPlayerName(name) &&
           name.toUtf8().size() <= kMaxNameBytes;
}
} // namespace

void TForm1::Toutdebut() {
    const auto listing = std::make_shared<FolderListing>();
    const auto work = [listing, folder = state.repertoire] {
        ensureDataFolder(folder);
        *listing = listDataFolder(folder);
    };
    const auto done = [this, listing](std::exception_ptr failure) {
        if (failure)
            std::rethrow_exception(failure);
        showListing(*listing);
    };
    if (!share.run(work, done))
        shareLate();
}

void TForm1::showListing(const FolderListing& listing) {
    {
        // Filling the list would make its first name the chooser's text.
        const QSignalBlocker blocker(ComboBox1);
        ComboBox1->clear();
        ComboBox1->addItems(listing.players);
        ComboBox1->setCurrentIndex(-1);
        ComboBox1->setEditText(QString());
    }
    // The prompt shows again; putting it back is a change of the chooser like any other.
    ComboBox1Change();
    ListBox2->addItems(listing.folders);
}

void TForm1::Button5Click() {
    const QString name = Edit2->text();
    if (!acceptsNewName(name))
        return;
    // Refused on every system: the class's folder may be opened from Windows too.
    if (const QString fault = windowsNameFault(name); !fault.isEmpty()) {
        showMessage(this, QStringLiteral("Ce nom ne peut pas être inscrit : %1. Choisis un "
                                         "autre nom.")
                              .arg(fault));
        return;
    }
    inscrit(name, kStartLevel, state.repertoire);
}

void TForm1::inscrit(const QString& name, const QString& level, const QString& folder) {
    const auto made = std::make_shared<bool>(false);
    const auto work = [made, name, level, folder] {
        if (entryExists(folder, name))
            return;
        writeWhole(folder + name, newPlayerForm(level));
        *made = true;
    };
    const auto done = [this, made](std::exception_ptr failure) {
        if (failure)
            std::rethrow_exception(failure);
        if (!*made)
            return;
        Toutdebut();
        BitBtn1->setEnabled(false);
    };
    if (!share.run(work, done))
        shareLate();
}

void TForm1::ComboBox1Change() {
    if (claimPresence(ComboBox1->currentText()) != Claim::Refused)
        chargeinfos();
}

void TForm1::showChooserPrompt() {
    const QSignalBlocker blocker(ComboBox1);
    ComboBox1->setEditText(QString());
}

void TForm1::completeChooser(const QString& typed) {
    QLineEdit* field = ComboBox1->lineEdit();
    if (chooserErasing || typed.isEmpty() || field->cursorPosition() != typed.size())
        return;
    QStringList names;
    for (int i = 0; i < ComboBox1->count(); ++i)
        names.append(ComboBox1->itemText(i));
    const QString name = completionFor(names, typed);
    if (name.isEmpty())
        return;
    // The change event that follows the typing reads the completed text: one load, not two.
    const QSignalBlocker blocker(field);
    field->setText(name);
    field->setSelection(typed.size(), name.size() - typed.size());
}

void TForm1::BitBtn1Click() {
    // The start pictures go in first, so that "1d" then replaces the ten on the left.
    prepareExerciseScreen();
    setPicture(Image1, QStringLiteral("1d"));
    if (playerFileFound)
        jouer();
}
