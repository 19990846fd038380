#include "core/resultsfile.h"

#include "core/errors.h"
#include "core/ioerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <sys/stat.h>

namespace {
const QByteArray kNewLabel = "Niveau atteint";
const QByteArray kRecordedLabel = "Niveau atteint :";
const QByteArray kHeading = "Tes r\xc3\xa9sultats :";

AppError invalidInteger(const QString& text) {
    return AppError(u'"' + text + QStringLiteral("\" is an invalid integer"));
}

// A private folder beside the file, removed with whatever it holds when the save ends.
class StagingFolder {
public:
    explicit StagingFolder(const QString& besides) {
        QByteArray name = QFile::encodeName(QFileInfo(besides).absolutePath() +
                                            QStringLiteral("/.constellation-XXXXXX"));
        if (::mkdtemp(name.data()))
            folder = QFile::decodeName(name);
        else
            error = errno;
    }
    ~StagingFolder() {
        if (!folder.isEmpty())
            QDir(folder).removeRecursively();
    }
    StagingFolder(const StagingFolder&) = delete;
    StagingFolder& operator=(const StagingFolder&) = delete;

    QString folder; // empty when it could not be made
    int error = 0;
};
} // namespace

QList<QByteArray> splitLines(const QByteArray& bytes) {
    QList<QByteArray> lines;
    lines.reserve(bytes.count('\n') + 1);
    const char* const data = bytes.constData();
    const qsizetype size = bytes.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char c = data[i];
        if (c != '\n' && c != '\r')
            continue;
        lines.emplace_back(data + start, i - start);
        if (c == '\r' && i + 1 < size && data[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        lines.emplace_back(data + start, size - start);
    return lines;
}

int parseLevel(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    if (i == text.size())
        throw invalidInteger(text);
    qint64 value = 0;
    const qint64 limit = negative ? -qint64{std::numeric_limits<int>::min()}
                                  : qint64{std::numeric_limits<int>::max()};
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            throw invalidInteger(text);
        value = value * 10 + (c - u'0');
        if (value > limit)
            throw invalidInteger(text);
    }
    return static_cast<int>(negative ? -value : value);
}

ResultsFile readResultsFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(file.exists() ? kAccessDenied : kFileNotFound);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw AppError(kAccessDenied);
    ResultsFile results;
    results.lines = splitLines(bytes);
    // QString::fromUtf8 would drop a byte-order mark before the digits: it is no blank.
    QStringDecoder line2(QStringDecoder::Utf8,
                         QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    results.level = parseLevel(line2(results.lines.value(1)));
    return results;
}

QByteArray newPlayerForm(const QString& levelText) {
    return kNewLabel + '\n' + levelText.toUtf8() + '\n' + kHeading + '\n';
}

QByteArray recordedForm(int level, const QList<QByteArray>& history, const QString& resultLine) {
    const QByteArray levelText = QByteArray::number(level);
    const QByteArray result = resultLine.toUtf8();
    qsizetype size = kRecordedLabel.size() + levelText.size() + result.size() + 2;
    for (const QByteArray& line : history)
        size += line.size() + 1;
    // Built in place: a long history made a copy of every line on the way.
    QByteArray bytes;
    bytes.reserve(size);
    bytes.append(kRecordedLabel).append('\n').append(levelText).append('\n');
    for (const QByteArray& line : history)
        bytes.append(line).append('\n');
    return bytes.append(result);
}

void writeWhole(const QString& path, const QByteArray& bytes) {
    // A link is followed, as QSaveFile does: the file it names is the one replaced.
    const QFileInfo given(path);
    const QString target = !given.isSymLink() ? path
                           : given.exists()   ? given.canonicalFilePath()
                                              : given.symLinkTarget();
    const QFileInfo existing(target);
    if (existing.isDir() || (existing.exists() && !existing.isWritable()))
        throw AppError(kAccessDenied);

    // The copy is made in a private folder and renamed over the file once complete. QSaveFile
    // alone names its copy "NAME.XXXXXX" beside the file (while writing it where the file system
    // has no O_TMPFILE, and between its link and its rename everywhere), and a crash there would
    // leave a second player in the list. A folder left by a crash is never taken for a player.
    const StagingFolder staging(target);
    if (staging.folder.isEmpty())
        throw writeError(staging.error, path);
    const QString copy = staging.folder + QStringLiteral("/copie");

    QSaveFile file(copy);
    if (!file.open(QIODevice::WriteOnly))
        throw AppError(kAccessDenied);
    // QSaveFile::commit() alone reports a short write on a full disk as success. Once the
    // file is open, a shortfall means no room: a flush that wrote only part of the buffer
    // says WriteError, not ResourceError, so the error code cannot tell.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        file.commit();
        throw AppError(kDiskFull);
    }
    if (!file.commit())
        throw AppError(file.error() == QFileDevice::ResourceError ? kDiskFull : kAccessDenied);

    // The file keeps its permissions; a new one has those of any new file.
    const QByteArray copyName = QFile::encodeName(copy);
    const QByteArray targetName = QFile::encodeName(target);
    struct stat status {};
    if (::stat(targetName.constData(), &status) == 0)
        ::chmod(copyName.constData(), status.st_mode & 07777);
    if (std::rename(copyName.constData(), targetName.constData()) != 0)
        throw writeError(errno, path);
}
