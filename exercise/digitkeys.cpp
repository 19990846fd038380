// SPDX-License-Identifier: GPL-3.0-or-later
#include "digitkeys.h"

#include <QKeyEvent>
#include <array>

namespace {
// The scan codes of the keys marked 1 to 9, then 0: the same physical keys on every layout,
// AZERTY, QWERTY or QWERTZ. Windows reports the keyboard's own (set 1); xcb and Wayland, X
// keycodes (evdev codes + 8).
#ifdef Q_OS_WIN
constexpr quint32 kTopRowFirst = 0x02;
constexpr quint32 kTopRowLast = 0x0b;
#else
constexpr quint32 kTopRowFirst = 10;
constexpr quint32 kTopRowLast = 19;
#endif
// X's Mod5, where the layouts put AltGr (ISO_Level3_Shift); Qt reports it as no modifier.
constexpr quint32 kAltGrMask = 0x80;

// What each keypad key sends with Num Lock off, by the digit it carries.
constexpr std::array<int, 10> kKeypadNavigation{
    Qt::Key_Insert, Qt::Key_End,   Qt::Key_Down, Qt::Key_PageDown, Qt::Key_Left,
    Qt::Key_Clear,  Qt::Key_Right, Qt::Key_Home, Qt::Key_Up,       Qt::Key_PageUp};

QChar digit(int value) {
    return QChar(u'0' + value);
}
} // namespace

std::optional<QChar> digitCarriedBy(const QKeyEvent& key) {
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return std::nullopt;
    // AltGr gives a key its third sign, never its digit.
    if (key.nativeModifiers() & kAltGrMask)
        return std::nullopt;
    if (key.modifiers() & Qt::KeypadModifier) {
        if (key.key() >= Qt::Key_0 && key.key() <= Qt::Key_9)
            return digit(key.key() - Qt::Key_0);
        for (int value = 0; value < 10; ++value) {
            if (kKeypadNavigation[value] == key.key())
                return digit(value);
        }
        return std::nullopt;
    }
    const quint32 code = key.nativeScanCode();
    if (code >= kTopRowFirst && code <= kTopRowLast)
        return digit((code - kTopRowFirst + 1) % 10);
    return std::nullopt;
}
