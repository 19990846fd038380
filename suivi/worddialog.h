// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QPlainTextEdit;

// « Élève › Mot pour les parents… »: a short plain text, printed in the « Mot de l'enseignant »
// frame of the pupil's page for her parents.
class WordDialog : public QDialog {
    Q_OBJECT

public:
    WordDialog(const QString& pupil, const QString& current, QWidget* parent = nullptr);
    QString text() const;
    QPlainTextEdit* editor() const { return edit; }

private:
    QPlainTextEdit* edit;
};
