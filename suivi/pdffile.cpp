// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdffile.h"

#include "errors.h"
#include "resultsfile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>

namespace {
// A device or a pipe the teacher named (/dev/stdout) is written as it stands, never replaced.
void writeToDevice(const QString& path, const QByteArray& bytes) {
    // Unbuffered, so that a failure shows in write() itself and not after the check.
    QFile device(path);
    if (!device.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw AppError(kAccessDenied);
    // A short write counts as a failure. A ResourceError is told as a full disk, the rest as
    // denied access.
    if (device.write(bytes) != bytes.size() || !device.flush())
        throw AppError(device.error() == QFileDevice::ResourceError ? kDiskFull : kAccessDenied);
}
} // namespace

void writePdf(const QString& path, const QString& title,
              const std::function<void(QPagedPaintDevice&)>& paint) {
    // Painted in memory first: if paint throws, the target has not been touched.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The block ends the writer before the buffer is read.
        QPdfWriter writer(&buffer);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Constellation — suivi de la classe"));
        paint(writer);
    }
    if (buffer.data().isEmpty())
        throw AppError(kAccessDenied);
    const QFileInfo target(path);
    // A path that does not exist yet, or a directory, goes to writeWhole.
    if (target.exists() && !target.isFile() && !target.isDir())
        writeToDevice(path, buffer.data());
    else
        writeWhole(path, buffer.data());
}
