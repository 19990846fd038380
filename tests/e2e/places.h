#pragma once

// Where the end-to-end tests look and click, in the 900 x 650 client area under the menu bar.
// A place inside a panel adds the panel's own place.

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

inline constexpr QRect kClient{0, 0, 900, 650};
inline constexpr QRect kEntreeRect{8, 6, 885, 636};
// A stretch of the entry panel between "Inscrire" and the chooser, with no control on it.
inline constexpr QRect kEntreeBare{8 + 10, 6 + 260, 300, 80};

// On the entry panel.
inline constexpr QPoint kEdit2{8 + 27 + 144, 6 + 146 + 17};
inline constexpr QPoint kInscrire{8 + 120 + 46, 6 + 195 + 25};
inline constexpr QPoint kChooser{8 + 35 + 100, 6 + 354 + 22}; // on its text, not its arrow
inline constexpr QPoint kJouer{8 + 97 + 66, 6 + 420 + 74};
inline constexpr QRect kListBox1{8 + 367, 6 + 35, 506, 568};

// The exercise screen.
inline constexpr QRect kValider{308, 583, 141, 51};
inline constexpr QRect kPanel3{16 + 33, 28 + 75, 655, 330};
inline constexpr QRect kLabel3{16 + 312, 28 + 16, 112, 50};
// Label2 moves across under the picture panel to stand centred.
inline constexpr QRect kLabel2Row{16 + 33, 28 + 424, 655, 50};

// The end-of-series panel, above "Continuer" and between it and "Autre joueur".
inline constexpr QRect kFiniTop{276, 38, 198, 45};
inline constexpr QRect kFiniMiddle{276, 38 + 141, 198, 99};
inline constexpr QPoint kAutreJoueur{276 + 19 + 81, 38 + 240 + 17};
inline constexpr QPoint kQuitterPanel{276 + 19 + 81, 38 + 414 + 27};

// A spot of the background where the pointer disturbs nothing.
inline constexpr QPoint kRest{4, 300};
} // namespace places
