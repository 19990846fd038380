// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdffile.h"

#include "errors.h"
#include "resultsfile.h"

#include <QBuffer>
#include <QPdfWriter>

void writePdf(const QString& path, const QString& title,
              const std::function<void(QPagedPaintDevice&)>& paint) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Constellation — suivi de la classe"));
        paint(writer);
    }
    if (buffer.data().isEmpty())
        throw AppError(kAccessDenied);
    writeWhole(path, buffer.data());
}
