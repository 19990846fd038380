// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where the end-to-end tests look and click, in the client area under the menu bar, taken from
// the window's own placement table.

#include "layout.h"

#include <QColor>
#include <QPoint>
#include <QRect>

namespace places {
inline constexpr QRgb kBackground = 0xFFFBB1FC; // Shape2
inline constexpr QRgb kOutline = 0xFF000000;    // Shape2's border
inline constexpr QRgb kEntreeColour = 0xFFDDDDFF;
inline constexpr QRgb kFiniColour = 0xFF30AA00;
inline constexpr QRgb kPanel3Colour = 0xFFA79FEE;
inline constexpr QRgb kNon = 0xFFFF0000;         // Label3, "NON"
inline constexpr QRgb kExpected = 0xFF00FF00;    // Label2, the number that was on show
inline constexpr QRgb kValiderText = 0xFFFF00FF; // BitBtn5's text while enabled
inline constexpr QRgb kChooserText = 0xFF4B053F; // ComboBox1's text and prompt

// A component's place in the client area; one inside a panel adds the panel's own place.
inline QRect inClient(const char* name, const char* panel = nullptr) {
    const QRect place = placementOf(name);
    return panel ? place.translated(placementOf(panel).topLeft()) : place;
}

// The point a click aims at: the middle, rounded down as the pointer lands.
inline QPoint middleOf(const QRect& rect) {
    return rect.topLeft() + QPoint(rect.width() / 2, rect.height() / 2);
}

inline const QRect kClient{QPoint(0, 0), kClientSize};
inline const QRect kEntreeRect = inClient("Entree");
// A stretch of the entry panel between "Inscrire" and the chooser, with no control on it.
inline const QRect kEntreeBare{kEntreeRect.topLeft() + QPoint(10, 260), QSize(300, 80)};

// On the entry panel.
inline const QPoint kEdit2 = middleOf(inClient("Edit2", "Entree"));
inline const QPoint kInscrire = middleOf(inClient("Button5", "Entree"));
inline const QRect kChooserRect = inClient("ComboBox1", "Entree");
// On the chooser's text, not its arrow.
inline const QPoint kChooser = QPoint(kChooserRect.left() + 100, middleOf(kChooserRect).y());
inline const QPoint kJouer = middleOf(inClient("BitBtn1", "Entree"));
inline const QRect kListBox1 = inClient("ListBox1", "Entree");

// The exercise screen.
inline const QPoint kCommencer = middleOf(inClient("commence"));
inline const QRect kValider = inClient("BitBtn5");
inline const QRect kPanel3 = inClient("Panel3", "Panel2");
inline const QRect kLabel3 = inClient("Label3", "Panel2");
// Label2 moves across under the picture panel to stand centred.
inline const QRect kLabel2Row{kPanel3.left(), inClient("Label2", "Panel2").top(), kPanel3.width(),
                              placementOf("Label2").height()};

// The end-of-series panel, above "Continuer" and between it and "Autre joueur".
inline const QRect kFiniTop{inClient("Fini").topLeft(),
                            QSize(placementOf("Fini").width(), placementOf("BitBtn2").top())};
inline const QRect kFiniMiddle{
    QPoint(inClient("Fini").left(), inClient("BitBtn2", "Fini").bottom() + 1),
    QPoint(inClient("Fini").right(), inClient("BitBtn3", "Fini").top() - 1)};
inline const QPoint kAutreJoueur = middleOf(inClient("BitBtn3", "Fini"));
inline const QPoint kQuitterPanel = middleOf(inClient("BitBtn4", "Fini"));

// A spot of the background where the pointer disturbs nothing.
inline constexpr QPoint kRest{4, 300};
} // namespace places
