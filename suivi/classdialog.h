// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "classsettings.h"

#include <QDialog>

class QLabel;
class QLineEdit;

// « Fichier › Classe… »: the class's name, the teacher's and the school year, as plain text.
class ClassDialog : public QDialog {
    Q_OBJECT

public:
    explicit ClassDialog(const ClassSettings& current, QWidget* parent = nullptr);
    ClassSettings settings() const;
    void accept() override; // refused, and said, while the year is not one

private:
    QLineEdit* className;
    QLineEdit* teacher;
    QLineEdit* schoolYear;
    QLabel* problem;
};
