#include "embedded.h"

#include <QImageReader>
#include <QPixmapCache>

QPixmap embeddedPicture(const QString& name, const char* format) {
    const QString path = QStringLiteral(":/") + name;
    QPixmap picture;
    if (QPixmapCache::find(path, &picture))
        return picture;
    QImageReader reader(path, format);
    // Left on, detection loads every image plugin (JPEG, GIF...) to ask each whether it reads
    // the data, even when the format is named.
    reader.setAutoDetectImageFormat(false);
    picture = QPixmap::fromImage(reader.read());
    QPixmapCache::insert(path, picture);
    return picture;
}
