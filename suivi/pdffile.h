// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>

class QPagedPaintDevice;

// Paints the pages into a PDF of that title, then writes the file whole: a PDF that cannot be
// written leaves nothing behind. Throws AppError.
void writePdf(const QString& path, const QString& title,
              const std::function<void(QPagedPaintDevice&)>& paint);
