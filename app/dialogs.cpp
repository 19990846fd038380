#include "app/dialogs.h"

#include <QMessageBox>
#include <QPushButton>

namespace {
void showBox(QWidget* parent, QMessageBox::Icon icon, const QString& text) {
    QMessageBox box(icon, QString::fromLatin1(kAppName), text, QMessageBox::Ok, parent);
    // Names and file contents end up in these texts: never read them as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
} // namespace

void showMessage(QWidget* parent, const QString& text) {
    showBox(parent, QMessageBox::NoIcon, text);
}

void showError(QWidget* parent, const QString& message) {
    showBox(parent, QMessageBox::Critical, message);
}

bool askCloseUnrecorded(QWidget* parent, Unrecorded what) {
    const QString text =
        what == Unrecorded::Results
            ? QStringLiteral("Les résultats de cette série n'ont pas pu être enregistrés. "
                             "Fermer quand même ?")
            : QStringLiteral("Les réponses de cette série n'ont pas pu être enregistrées. "
                             "Fermer quand même ?");
    QMessageBox box(QMessageBox::Question, QString::fromLatin1(kAppName), text,
                    QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    QPushButton* close =
        box.addButton(QStringLiteral("&Fermer sans enregistrer"), QMessageBox::DestructiveRole);
    QPushButton* stay = box.addButton(QStringLiteral("&Rester"), QMessageBox::RejectRole);
    box.setDefaultButton(stay);
    box.setEscapeButton(stay);
    box.exec();
    return box.clickedButton() == close;
}
