// SPDX-License-Identifier: GPL-3.0-or-later
#include "embedded.h"

#include <QImageReader>
#include <QPixmapCache>

namespace {
QPixmap readPicture(const QString& name, const char* format, int ratio) {
    const QString path = QStringLiteral(":/") + name;
    QPixmap picture;
    if (QPixmapCache::find(path, &picture))
        return picture;
    QImageReader reader(path, format);
    // Left on, detection loads every image plugin (JPEG, GIF...) to ask each whether it reads
    // the data, even when the format is named.
    reader.setAutoDetectImageFormat(false);
    picture = QPixmap::fromImage(reader.read());
    picture.setDevicePixelRatio(ratio);
    QPixmapCache::insert(path, picture);
    return picture;
}
} // namespace

QPixmap embeddedPicture(const QString& name, const char* format) {
    return readPicture(name, format, 1);
}

QPixmap sharpPicture(const QString& name, qreal scale) {
    // A hair above 1 is rounding, not enlargement.
    constexpr qreal kSlack = 0.01;
    const int ratio = scale > 2 + kSlack ? 3 : scale > 1 + kSlack ? 2 : 1;
    if (ratio == 1)
        return embeddedPicture(name);
    return readPicture(name + QStringLiteral("@%1x").arg(ratio), "png", ratio);
}
