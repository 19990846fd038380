// SPDX-License-Identifier: GPL-3.0-or-later
#include "classdialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Holds three line edits, filled from the settings given, whose texts go out only through
// settings(), each passed through classText. The OK button runs the overridden accept(), which
// keeps the dialog open while the school year is filled in but refused by isSchoolYear; Cancel
// goes straight to QDialog::reject. Nothing is stored here.
QLineEdit* field(const QString& text, const QString& example) {
    auto* edit = new QLineEdit(text);
    edit->setMaxLength(kMostClassTextChars);
    edit->setPlaceholderText(example);
    edit->setMinimumWidth(320);
    return edit;
}
} // namespace

ClassDialog::ClassDialog(const ClassSettings& current, QWidget* parent)
    : QDialog(parent),
      className(field(current.className, QStringLiteral("par exemple : CP de Mme Martin"))),
      teacher(field(current.teacher, QStringLiteral("par exemple : Mme Martin"))),
      schoolYear(field(current.schoolYear, QStringLiteral("par exemple : 2026-2027"))),
      problem(new QLabel) {
    setWindowTitle(QStringLiteral("Classe"));
    auto* intro = new QLabel(QStringLiteral(
        "Ces mots sont en tête de chaque page imprimée, à la place du nom du dossier."));
    intro->setTextFormat(Qt::PlainText);
    intro->setWordWrap(true);
    problem->setTextFormat(Qt::PlainText);
    // Hidden, the label takes no room in the layout; accept() shows it once it has something to
    // say.
    problem->hide();
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Nom de la classe :"), className);
    form->addRow(QStringLiteral("&Enseignant(e) :"), teacher);
    form->addRow(QStringLiteral("&Année scolaire :"), schoolYear);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Enregistrer"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annuler"));
    connect(buttons, &QDialogButtonBox::accepted, this, &ClassDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The labels and edits were made without a parent; laid out here, they become the dialog's
    // children and are deleted with it.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(form);
    layout->addWidget(problem);
    layout->addWidget(buttons);
}

ClassSettings ClassDialog::settings() const {
    return {classText(className->text()), classText(teacher->text()),
            classText(schoolYear->text())};
}

void ClassDialog::accept() {
    const QString year = classText(schoolYear->text());
    // An empty year passes, so the field may stay blank. The test is on the classText form, the
    // same that settings() returns.
    if (!year.isEmpty() && !isSchoolYear(year)) {
        problem->setText(QStringLiteral("L'année scolaire s'écrit avec ses deux années, par "
                                        "exemple 2026-2027."));
        problem->show();
        schoolYear->setFocus();
        return;
    }
    QDialog::accept();
}
