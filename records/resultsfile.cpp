// SPDX-License-Identifier: GPL-3.0-or-later
#include "resultsfile.h"

#include "errors.h"
#include "ioerror.h"
#include "posixcalls.h"
#include "regularfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace {
const QByteArray kNewLabel = "Niveau atteint";
const QByteArray kRecordedLabel = "Niveau atteint :";
const QByteArray kHeading = "Tes r\xc3\xa9sultats :";

AppError invalidInteger(const QString& text) {
    return AppError(FaultKind::InvalidInteger,
                    u'"' + text + QStringLiteral("\" is an invalid integer"), text);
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
    const QByteArray bytes = text.toLatin1(); // a character beyond Latin-1 is no digit either
    const char* first = bytes.cbegin();
    const char* const last = bytes.cend();
    while (first != last && (*first == ' ' || *first == '\t'))
        ++first;
    // from_chars reads a '-' but no '+'; "+-5" stays refused.
    if (last - first > 1 && first[0] == '+' && first[1] != '-')
        ++first;
    int level = 0;
    const auto [end, error] = std::from_chars(first, last, level);
    if (error != std::errc() || end != last)
        throw invalidInteger(text);
    return level;
}

ResultsFile readResultsFile(const QString& path) {
    return resultsOf(readExistingFile(path));
}

ResultsFile resultsOf(const QByteArray& bytes) {
    ResultsFile results;
    results.lines = splitLines(bytes);
    results.level = levelOfLine(results.lines.value(kLevelLine));
    return results;
}

int levelOfLine(const QByteArray& line) {
    // QString::fromUtf8 would drop a byte-order mark before the digits: it is no blank.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    return parseLevel(decoder(line));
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
    // A link to a pupil's file is followed: the file it names is the one replaced. A dangling
    // one would make a file wherever it points, and anything but a file is no pupil's.
    const QFileInfo given(path);
    if (given.isSymLink() && !given.exists())
        throw AppError(kAccessDenied);
    const QString target = given.isSymLink() ? given.canonicalFilePath() : path;
    const QFileInfo existing(target);
    if (existing.exists() && (!existing.isFile() || !existing.isWritable()))
        throw AppError(kAccessDenied);

    // The copy is made in a private folder and renamed over the file once it is on the disk.
    // A copy beside the file would be taken for a second player if a crash left it there; a
    // folder left by a crash never is.
    const StagingFolder staging(target);
    if (staging.folder.isEmpty())
        throw writeError(staging.error, path);
    const QByteArray copyName = QFile::encodeName(staging.folder + QStringLiteral("/copie"));
    const QByteArray targetName = QFile::encodeName(target);
    const int copy = ::open(copyName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (copy < 0)
        throw writeError(errno, path);
    // Network folders report a full quota only when the data reaches the disk or the file is
    // closed: either error keeps the old file.
    int error = writeAll(copy, bytes);
    if (error == 0 && ::fdatasync(copy) != 0)
        error = errno;
    if (::close(copy) != 0 && error == 0)
        error = errno;
    if (error != 0)
        throw writeError(error, path);

    // The file keeps its permissions; a new one has those of any new file.
    struct stat status {};
    if (::stat(targetName.constData(), &status) == 0)
        ::chmod(copyName.constData(), status.st_mode & 07777);
    // Samba refuses to replace a file that another client holds open, as the teachers' program
    // does for a moment while it reads: EACCES through the kernel's client, EEXIST or EBUSY
    // through smbnetfs.
    const int replaced = askedAgain(
        [&] { return renameOver(copyName.constData(), targetName.constData()) == 0 ? 0 : errno; },
        {EACCES, EPERM, EBUSY, EEXIST});
    if (replaced != 0)
        throw writeError(replaced, path);
}
