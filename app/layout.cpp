// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout.h"

#include <QtGlobal>
#include <array>
#include <cstring>

namespace {
struct Placement {
    const char* name;
    QRect rect;
};

constexpr std::array kPlacements{
    // On the window, bottom of the stack first.
    Placement{"Label1", {35, 8, 591, 14}},
    Placement{"Panel2", {16, 28, 720, 480}},
    Placement{"Panel1", {745, 28, 134, 480}},
    Placement{"BitBtn5", {308, 583, 141, 51}},
    Placement{"Edit1", {315, 513, 124, 64}},
    Placement{"commence", {578, 524, 215, 102}},
    Placement{"Fini", {276, 38, 198, 541}},
    Placement{"Entree", {8, 6, 885, 636}},
    // Right of the exercise, made when first shown.
    Placement{"Keypad", {900, 151, 212, 348}},
    // In Panel2.
    Placement{"Label3", {312, 16, 112, 50}},
    Placement{"Label2", {341, 424, 38, 50}},
    Placement{"Panel3", {33, 75, 655, 330}},
    // In Panel3; the picture row places them.
    Placement{"Image1", {5, 5, 320, 320}},
    Placement{"Image3", {330, 5, 320, 320}},
    // In Panel1.
    Placement{"gauge", {9, 9, 116, 462}},
    // In Fini.
    Placement{"BitBtn2", {19, 45, 162, 96}},
    Placement{"BitBtn3", {19, 240, 162, 34}},
    Placement{"BitBtn4", {19, 414, 162, 55}},
    // In Entree.
    Placement{"Image2", {3, 4, 126, 127}},
    Placement{"Edit2", {27, 146, 288, 35}},
    Placement{"Button5", {120, 195, 93, 50}},
    Placement{"ComboBox1", {35, 354, 281, 44}},
    Placement{"BitBtn1", {97, 420, 133, 149}},
    Placement{"ListBox1", {367, 35, 506, 568}},
    Placement{"ListBox2", {232, 582, 100, 25}},
};
} // namespace

// Compares the names' characters, not their addresses, so any equal string finds its entry.
QRect placementOf(const char* name) {
    for (const Placement& placement : kPlacements) {
        if (std::strcmp(placement.name, name) == 0)
            return placement.rect;
    }
    // qFatal ends the program and does not return, hence no rectangle after it.
    qFatal("no placement for %s", name);
}
