// SPDX-License-Identifier: GPL-3.0-or-later
#include "keypad.h"

#include "colours.h"

#include <QPushButton>

namespace {
constexpr int kGap = 8;
constexpr int kMargin = 8;
constexpr int kStep = Keypad::kKeySize + kGap;
constexpr int kRowWidth = 3 * Keypad::kKeySize + 2 * kGap;

QRect keyAt(int column, int row, int columns = 1) {
    return {kMargin + column * kStep, kMargin + row * kStep,
            columns * Keypad::kKeySize + (columns - 1) * kGap, Keypad::kKeySize};
}
} // namespace

Keypad::Keypad(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("Keypad"));
    // 7 8 9 above, as on a keyboard's keypad; 0 across, then "Effacer" and "Valider".
    for (int digit = 1; digit <= 9; ++digit)
        addKey(QString::number(digit), keyAt((digit - 1) % 3, 2 - (digit - 1) / 3),
               Qt::Key_0 + digit, QString::number(digit));
    addKey(QStringLiteral("0"), keyAt(0, 3, 3), Qt::Key_0, QStringLiteral("0"));
    const int half = (kRowWidth - kGap) / 2;
    const int bottom = kMargin + 4 * kStep;
    addKey(QStringLiteral("Effacer"), {kMargin, bottom, half, kKeySize}, Qt::Key_Backspace,
           QStringLiteral("\b"));
    addKey(QStringLiteral("Valider"), {kMargin + half + kGap, bottom, half, kKeySize},
           Qt::Key_Return, QStringLiteral("\r"));
    setFixedSize(kRowWidth + 2 * kMargin, bottom + kKeySize + kMargin);
}

void Keypad::addKey(const QString& caption, QRect place, int key, const QString& text) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(QStringLiteral("Keypad ") + caption);
    button->setAccessibleName(caption);
    button->setGeometry(place);
    button->setFocusPolicy(Qt::NoFocus);
    QFont font = button->font();
    font.setBold(true);
    font.setPixelSize(caption.size() == 1 ? 32 : 18);
    button->setFont(font);
    setColour(button, QPalette::Button, rgb(caption.size() == 1 ? 0xFFFFFF : 0xE74774));
    connect(button, &QPushButton::clicked, this, [this, key, text] { emit keyPressed(key, text); });
}
