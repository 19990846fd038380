#include "resultsmerge.h"

#include "resultsfile.h"
#include "savelock.h"

#include <QFileInfo>
#include <algorithm>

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
    QList<QByteArray> history = disk.lines.mid(2) + added;
    const QByteArray last = history.takeLast();
    return recordedForm(std::max(disk.level, ours.level), history, QString::fromUtf8(last));
}

QByteArray saveMerged(const QString& path, const QList<QByteArray>& known,
                      const QByteArray& content) {
    const SaveLock lock(path);
    const QByteArray merged = mergedWithDisk(path, known, content);
    writeWhole(path, merged);
    return merged;
}
