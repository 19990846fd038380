// SPDX-License-Identifier: GPL-3.0-or-later
#include "worddialog.h"

#include "teacherwords.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

// Builds a form around a single plain-text editor, filled at first with the current word, and
// gives the edited text back through text(). The OK button and both shortcuts end in accept(),
// Cancel in reject(). Nothing is saved here: that is left to whoever reads text().
WordDialog::WordDialog(const QString& pupil, const QString& current, QWidget* parent)
    : QDialog(parent), edit(new QPlainTextEdit(current)) {
    setWindowTitle(QStringLiteral("Mot de l'enseignant"));
    // One argument: a name holding "%1" stays as it is.
    auto* intro = new QLabel(QStringLiteral("Mot pour les parents de %1, imprimé dans le cadre « "
                                            "Mot de l'enseignant » de sa page (%2 caractères au "
                                            "plus ; vide, la page garde son cadre à remplir à la "
                                            "main). Ctrl+Entrée enregistre.")
                                 .arg(pupil, QString::number(kMostWordChars)));
    // A name holding "<b>" or "&" is shown as typed, never read as markup.
    intro->setTextFormat(Qt::PlainText);
    intro->setWordWrap(true);
    // Tab moves on to the buttons instead of entering a tab in the word.
    edit->setTabChangesFocus(true);
    edit->setMinimumSize(420, 140);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Enregistrer"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annuler"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Qt tells the main Return key from the keypad's Enter, so each needs its own shortcut.
    for (const auto key : {Qt::Key_Return, Qt::Key_Enter})
        connect(new QShortcut(QKeySequence(Qt::CTRL | key), this), &QShortcut::activated, this,
                &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(edit);
    layout->addWidget(buttons);
}

QString WordDialog::text() const {
    // The editor itself does not stop at kMostWordChars; callers get what wordText() makes of the
    // typed text.
    return wordText(edit->toPlainText());
}
