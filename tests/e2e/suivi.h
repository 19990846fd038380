// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the end-to-end tests of the teachers' program share: its title, the class folder written
// before it starts, and the shade of a quantity always read right.

#include "session.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

// The window's title, before " — " and the page shown.
inline const QString kTitle = QString::fromUtf8("Constellation \xe2\x80\x94 suivi de la classe");

// Writes a file of the class folder, with the folders it lies in, or fails the step.
inline void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw StepFailed(QStringLiteral("cannot write ") + path);
}

// The shade of a quantity read right 95 times in 100 or more, on a pupil's page or the class's
// grid.
inline QRgb alwaysRight() {
    return qRgb(0xd4, 0xf0, 0xc6);
}
