// SPDX-License-Identifier: GPL-3.0-or-later
// The answer field's key filter and the check of an answer.
#include "colours.h"
#include "digitkeys.h"
#include "numberwords.h"
#include "tform1.h"
#include "timers.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

namespace {
constexpr int kRightPauseMs = 100;
constexpr int kWrongPauseMs = 400;
const QColor kWrongColour(0xDD, 0xFF, 0xDD);

bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}
} // namespace

bool TForm1::Edit1KeyPress(QKeyEvent* key) {
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        // On the "Commencer" screen the focus lies here, and Enter goes on to the default button.
        if (commence->isVisible() && commence->isEnabled())
            return false;
        if (!Edit1->text().isEmpty())
            verifier();
        return true; // during a series the field uses Enter itself
    }
    // The key that carries a digit types it, though the layout or a lock gives it a sign, a
    // letter or a move of the cursor.
    if (const std::optional<QChar> digit = digitCarriedBy(*key)) {
        if (key->text() == *digit)
            return false;
        Edit1->insert(*digit);
        return true;
    }
    // Only digits are typed; backspace, arrows and shortcuts carry no printable text.
    const QString text = key->text();
    return std::ranges::any_of(text, [](QChar c) { return c.isPrint() && !isAsciiDigit(c); });
}

void TForm1::BitBtn5Click() {
    verifier();
}

void TForm1::verifier() {
    if (state.repondu)
        return;
    // Before "Commencer" there is no question to answer yet.
    if (!Timer2->isActive())
        return;
    const bool right = Edit1->text() == QString::number(state.nombre);
    journal.answered(Edit1->text(), right);
    if (right) {
        ++state.score;
        lescore(state.score);
        setColour(Edit1, QPalette::Base, Qt::white);
        setTimerInterval(Timer3, kRightPauseMs);
        setTimerEnabled(Timer3, true);
        state.repondu = true;
        return;
    }
    // A second "Valider" in the pause changes nothing, and is not said again.
    if (Label3->isHidden())
        dire(frenchNumberWords(state.nombre));
    Edit1->setEnabled(false);
    setColour(Edit1, QPalette::Base, kWrongColour);
    Label3->show();
    Label2->show();
    setTimerInterval(Timer3, kWrongPauseMs);
    setTimerEnabled(Timer3, true);
}

void TForm1::dire(const QString& text) {
    if (speech && SayNumbersItem->isChecked())
        speech->say(text);
}
