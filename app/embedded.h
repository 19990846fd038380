// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPixmap>

// One of the program's own pictures (PNG unless told), read once and then kept in the
// pixmap cache, as a picture loaded by its file name would be.
QPixmap embeddedPicture(const QString& name, const char* format = "png");

// The picture drawn at `scale` times its size, or finer: its 2x or 3x drawing, which is read
// only when so large a picture is shown, its pixel ratio set so that it keeps its 1x place.
QPixmap sharpPicture(const QString& name, qreal scale);
