// SPDX-License-Identifier: GPL-3.0-or-later
#include "keypad.h"

#include "colours.h"

#include <QPushButton>
#include <QtMath>
#include <algorithm>

namespace {
constexpr int kGap = 8;
constexpr int kMargin = 8;
constexpr int kStep = Keypad::kKeySize + kGap;
constexpr int kRowWidth = 3 * Keypad::kKeySize + 2 * kGap;
constexpr int kBottom = kMargin + 4 * kStep;
constexpr QSize kOwnSize{kRowWidth + 2 * kMargin, kBottom + Keypad::kKeySize + kMargin};

// Unscaled place of a key. One that spans columns also covers the gaps between them, so 3 columns
// give exactly kRowWidth.
QRect keyAt(int column, int row, int columns = 1) {
    return {kMargin + column * kStep, kMargin + row * kStep,
            columns * Keypad::kKeySize + (columns - 1) * kGap, Keypad::kKeySize};
}

// Each edge rounded on its own: the gaps between keys stay even.
QRect scaled(const QRect& place, qreal scale, QPointF origin) {
    const QPointF topLeft = origin + QPointF(place.topLeft()) * scale;
    // Measured from the unrounded corner: a left edge at 10.4 and a width of 20.4 give edges 10
    // and 31. The corner is then 30, since QRect counts its last pixel as inside.
    const QPointF bottomRight = topLeft + QPointF(place.width(), place.height()) * scale;
    return QRect(QPoint(qRound(topLeft.x()), qRound(topLeft.y())),
                 QPoint(qRound(bottomRight.x()) - 1, qRound(bottomRight.y()) - 1));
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
    addKey(QStringLiteral("Effacer"), {kMargin, kBottom, half, kKeySize}, Qt::Key_Backspace,
           QStringLiteral("\b"));
    addKey(QStringLiteral("Valider"), {kMargin + half + kGap, kBottom, half, kKeySize},
           Qt::Key_Return, QStringLiteral("\r"));
    resize(kOwnSize);
    // Hidden, a widget hears of its size only when shown: its keys are placed now.
    layOutKeys();
}

QSize Keypad::sizeHint() const {
    return kOwnSize;
}

QSize Keypad::minimumSizeHint() const {
    // Divided as reals, since whole numbers would give 0 for any size below kKeySize. Rounding up
    // keeps the scale found in layOutKeys from falling below this ratio.
    const qreal smallest = qreal(kSmallestKeySize) / kKeySize;
    return {qCeil(kOwnSize.width() * smallest), qCeil(kOwnSize.height() * smallest)};
}

void Keypad::setTyping(bool on) {
    typing = on;
    enableKeys();
}

void Keypad::setOnlyValidating(bool only) {
    onlyValidating = only;
    enableKeys();
}

// onlyValidating outranks typing: while it is set, "Valider" works even with typing off and the
// other keys do not. The typing flag is kept meanwhile and counts again once onlyValidating is
// cleared.
void Keypad::enableKeys() {
    for (const Key& key : std::as_const(keys)) {
        // Matches the name that addKey builds from the caption, so a new caption must be changed
        // here too.
        const bool validates = key.button->objectName() == QLatin1String("Keypad Valider");
        key.button->setEnabled(onlyValidating ? validates : typing);
    }
}

void Keypad::addKey(const QString& caption, QRect place, int key, const QString& text) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(QStringLiteral("Keypad ") + caption);
    button->setAccessibleName(caption);
    // A click leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    QFont font = button->font();
    font.setBold(true);
    button->setFont(font);
    setColour(button, QPalette::Button, rgb(caption.size() == 1 ? 0xFFFFFF : 0xE74774));
    connect(button, &QPushButton::clicked, this, [this, key, text] { emit keyPressed(key, text); });
    // The place and font size are kept unscaled; layOutKeys works from them each time, so rounding
    // does not build up over resizes.
    keys.append({button, place, caption.size() == 1 ? 32 : 18});
}

void Keypad::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    layOutKeys();
}

void Keypad::layOutKeys() {
    // The smaller ratio keeps the keys' proportions and fits both ways. At twice the own width and
    // the same height, the scale stays 1 and the spare width is halved between the sides.
    const qreal scale =
        std::min(qreal(width()) / kOwnSize.width(), qreal(height()) / kOwnSize.height());
    const QPointF origin((width() - kOwnSize.width() * scale) / 2,
                         (height() - kOwnSize.height() * scale) / 2);
    for (const Key& key : std::as_const(keys)) {
        key.button->setGeometry(scaled(key.place, scale, origin));
        QFont font = key.button->font();
        // QFont refuses a pixel size of 0, which a tiny scale would round to.
        font.setPixelSize(std::max(1, qRound(key.fontSize * scale)));
        key.button->setFont(font);
    }
}
