// SPDX-License-Identifier: GPL-3.0-or-later
#include "levelchange.h"

#include "errors.h"
#include "regularfile.h"
#include "resultsfile.h"
#include "savelock.h"

#include <utility>

namespace {
// Where line 2 starts and how long it is; its start is -1 when there is none.
std::pair<qsizetype, qsizetype> secondLine(const QByteArray& bytes) {
    qsizetype start = 0;
    while (start < bytes.size() && bytes[start] != '\n' && bytes[start] != '\r')
        ++start;
    if (start == bytes.size())
        return {-1, 0};
    if (bytes[start++] == '\r' && start < bytes.size() && bytes[start] == '\n')
        ++start;
    qsizetype end = start;
    while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r')
        ++end;
    return {start, end - start};
}

// Line 2's level, 0 when it reads as no number: the teacher's level replaces it all the same.
int levelOrNone(const QByteArray& bytes) {
    try {
        return resultsOf(bytes).level;
    } catch (const AppError&) {
        return 0;
    }
}
} // namespace

QByteArray withLevelLine(const QByteArray& bytes, int level) {
    const auto [start, size] = secondLine(bytes);
    if (start < 0)
        return {};
    QByteArray changed = bytes;
    return changed.replace(start, size, QByteArray::number(level));
}

int setLevelInFile(const QString& path, int level) {
    // Held from this reading to the rename, as every save of a pupil's file.
    const SaveLock lock(path);
    // Read at the moment of the change, not when the teacher's page was: a series another
    // computer recorded since stays in the file.
    const QByteArray bytes = readExistingFile(path);
    const QByteArray changed = withLevelLine(bytes, level);
    if (changed.isEmpty()) // no line 2: an empty one, no number
        throw AppError(FaultKind::InvalidInteger, QStringLiteral("\"\" is an invalid integer"));
    const int before = levelOrNone(bytes);
    if (before != level)
        writeWhole(path, changed);
    return before;
}
