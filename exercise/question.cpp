// SPDX-License-Identifier: GPL-3.0-or-later
// Applying a level, and drawing and showing a question.
#include "colours.h"
#include "draw.h"
#include "embedded.h"
#include "levels.h"
#include "tform1.h"
#include "timers.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace {
constexpr int kAnswerPixels = 36;

} // namespace

void TForm1::leniveau() {
    // Capped from above only. A level without a row keeps the previous period and bounds.
    if (state.niveau > kTopLevel)
        state.niveau = kTopLevel;
    if (const auto row = levelRow(state.niveau)) {
        setTimerInterval(Timer2, row->periodMs);
        state.mini = row->mini;
        state.maxi = row->maxi;
    }
    Edit1->setEnabled(true);
    QFont font = Edit1->font();
    font.setPixelSize(kAnswerPixels);
    Edit1->setFont(font);
    // Applying a level also sets the score and the question count back to 0.
    reinitialiser();
}

void TForm1::proposer() {
    state.nombre = 0;
    Label3->hide();
    Label2->hide();
    // A number not said yet while it was on screen would be heard over this question.
    if (speech)
        speech->withdraw();
    Image1->hide();
    Image3->hide();

    state.nombre = drawNumber(generator, state.tictac, state.mini, state.maxi, state.derniers);
    const PictureSides sides = picturesFor(state.nombre);
    // Both boxes were hidden above, so a side without a picture stays hidden.
    for (const auto& [box, name] :
         {std::pair{Image1, sides.left}, std::pair{Image3, sides.right}}) {
        if (name.isEmpty())
            continue;
        setPicture(box, name);
        box->show();
    }

    setColour(Edit1, QPalette::Base, Qt::white);
    // A wrong answer disabled the field, and a disabled widget cannot take the focus, so this
    // comes before setFocus.
    Edit1->setEnabled(true);
    Edit1->clear();
    if (Edit1->isVisible() && Edit1->isEnabled())
        Edit1->setFocus();

    Label2->setText(QString::number(state.nombre));
    Label2->resize(Label2->sizeHint().width(), Label2->height());
    // Centred with the width just set: a label 40 wide over a panel at 100 and 200 wide goes to
    // 180. It stays hidden until verifier shows it as the correction.
    Label2->move(Panel3->x() + (Panel3->width() - Label2->width()) / 2, Label2->y());

    // verifier ignores answers while this is set, so it is cleared once the new number is in
    // place.
    state.repondu = false;
    journal.questionShown(state.nombre);
}

void TForm1::Timer1Timer() {
    ++state.tictac;
}
