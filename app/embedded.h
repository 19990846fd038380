#pragma once

#include <QPixmap>

// One of the program's own pictures (PNG unless told), read once and then kept in the
// pixmap cache, as a picture loaded by its file name would be.
QPixmap embeddedPicture(const QString& name, const char* format = "png");
