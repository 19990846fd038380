// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>

// Colours are written #RRGGBB in the code.
inline QColor rgb(QRgb value) {
    return QColor::fromRgb(value);
}

// Sets a colour in every colour group, so that a disabled control keeps it too.
inline void setColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

// Sets a colour while the control is enabled only: disabled, it shows the style's own, so that
// a button that does nothing has greyed text.
inline void setEnabledColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Active, role, colour);
    palette.setColor(QPalette::Inactive, role, colour);
    widget->setPalette(palette);
}
