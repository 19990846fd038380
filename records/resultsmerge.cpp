// SPDX-License-Identifier: GPL-3.0-or-later
#include "resultsmerge.h"

#include "datafolder.h"
#include "errors.h"
#include "regularfile.h"
#include "resultsfile.h"
#include "savelock.h"

#include <QFileInfo>
#include <algorithm>
#include <optional>

namespace {
// A level changed on the disk since this program read the file, by a teacher or another
// computer, stands: this series was played from the level it read, and only a promotion it
// earned beyond the disk's level is newer.
int mergedLevel(const QList<QByteArray>& known, int disk, int ours) {
    int loaded = 0;
    try {
        loaded = levelOfLine(known.value(kLevelLine));
    } catch (const AppError&) {
        return std::max(disk, ours);
    }
    if (disk == loaded)
        return ours;
    return ours > loaded && ours > disk ? ours : disk;
}
} // namespace

QByteArray mergedWithDisk(const QString& path, const QList<QByteArray>& known,
                          const QByteArray& content) {
    const QFileInfo onDisk(path);
    if (!onDisk.exists() && !onDisk.isSymLink())
        return content;
    const ResultsFile disk = readResultsFile(path);
    if (disk.lines == known)
        return content;
    const ResultsFile ours = resultsOf(content);
    const QList<QByteArray> added = ours.lines.mid(known.size());
    if (added.isEmpty())
        return content;
    QList<QByteArray> history = disk.lines.mid(kHeadingLine) + added;
    const QByteArray last = history.takeLast();
    return recordedForm(mergedLevel(known, disk.level, ours.level), history,
                        QString::fromUtf8(last));
}

namespace {
bool holdsSave(const QList<QByteArray>& disk, const QList<QByteArray>& saved) {
    const QList<QByteArray> history = saved.mid(kHeadingLine);
    return disk.size() >= saved.size() && disk.mid(kHeadingLine, history.size()) == history;
}
} // namespace

QByteArray saveMerged(const QString& path, const QList<QByteArray>& known,
                      const QByteArray& content, EarlierSave& earlier) {
    const SaveLock lock(path);
    QList<QByteArray> base = known;
    QByteArray ours = content;
    if (!earlier.bytes.isEmpty()) {
        const std::optional<QByteArray> disk = readRegularFile(path);
        const QList<QByteArray> saved = splitLines(earlier.bytes);
        if (disk && holdsSave(splitLines(*disk), saved)) {
            const QList<QByteArray> lines = splitLines(content);
            QList<QByteArray> since = lines.mid(earlier.contentLines);
            if (since.isEmpty())
                return *disk;
            // Over what that save wrote, as if this program had read it.
            base = saved;
            const QByteArray last = since.takeLast();
            ours = recordedForm(resultsOf(content).level, saved.mid(2) + since,
                                QString::fromUtf8(last));
        }
    }
    const QByteArray merged = mergedWithDisk(path, base, ours);
    earlier = {merged, splitLines(content).size()};
    writeWhole(path, merged);
    if (const std::optional<QDateTime> written = modifiedAt(path))
        removeLeftCopies(QFileInfo(path).path(), *written);
    return merged;
}
