// SPDX-License-Identifier: GPL-3.0-or-later
#include "levelnotes.h"

#include "datafolder.h"
#include "errors.h"
#include "ioerror.h"
#include "regularfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QString kLevelNotesName = QStringLiteral("niveaux.csv");
constexpr int kFields = 4;
// Closes a line cut by a kill so that it reads as no note: "5;1", cut from "5;12", would.
constexpr QByteArrayView kCutMark = "#\n";

QByteArray quoted(const QByteArray& field) {
    if (!field.contains(';') && !field.contains('"') && !field.contains('\n') &&
        !field.contains('\r'))
        return field;
    QByteArray text = field;
    return '"' + text.replace('"', "\"\"") + '"';
}

// A line's fields, a quoted one unquoted; none when a quote is left open.
std::optional<QList<QByteArray>> fieldsOf(QByteArrayView line) {
    QList<QByteArray> fields(1);
    bool inQuotes = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (inQuotes && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
            fields.last().append('"');
            ++i;
        } else if (c == '"') {
            inQuotes = !inQuotes;
        } else if (c == ';' && !inQuotes) {
            fields.append(QByteArray());
        } else {
            fields.last().append(c);
        }
    }
    if (inQuotes)
        return std::nullopt;
    return fields;
}

std::optional<JournalStamp> stampOf(const QByteArray& text) {
    if (text.size() != JournalStamp::kTextSize)
        return std::nullopt;
    const QDateTime time =
        QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!time.isValid())
        return std::nullopt;
    return JournalStamp::fromDateTime(time.date(), time.time().hour(), time.time().minute(),
                                      time.time().second());
}

std::optional<int> levelOf(const QByteArray& text) {
    bool ok = false;
    const int level = text.toInt(&ok);
    return ok ? std::optional(level) : std::nullopt;
}

std::optional<LevelNote> noteOf(QByteArrayView line) {
    const auto fields = fieldsOf(line);
    if (!fields || fields->size() != kFields)
        return std::nullopt;
    const auto at = stampOf(fields->at(0));
    const auto from = levelOf(fields->at(2));
    const auto to = levelOf(fields->at(3));
    if (!at || !from || !to || fields->at(1).isEmpty())
        return std::nullopt;
    return LevelNote{*at, QString::fromUtf8(fields->at(1)), *from, *to};
}

// The file's descriptor, closed when it goes; a link in its place is not followed.
class AppendedFile {
public:
    explicit AppendedFile(const QString& path)
        : fd(::open(QFile::encodeName(path).constData(),
                    O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666)) {}
    ~AppendedFile() {
        if (fd >= 0)
            ::close(fd);
    }
    AppendedFile(const AppendedFile&) = delete;
    AppendedFile& operator=(const AppendedFile&) = delete;

    const int fd;
};
} // namespace

QString levelNotesPath(const QString& dataFolder) {
    return folderBeside(dataFolder, kFollowUpFolderName) + kLevelNotesName;
}

QByteArray levelNoteLine(const LevelNote& note) {
    return note.at.text() + ';' + quoted(note.pupil.toUtf8()) + ';' +
           QByteArray::number(note.from) + ';' + QByteArray::number(note.to) + '\n';
}

QList<LevelNote> parseLevelNotes(QByteArrayView bytes) {
    QList<LevelNote> notes;
    // Every line is written with its LF: a last line without one was cut.
    qsizetype start = 0;
    for (qsizetype end = bytes.indexOf('\n'); end >= 0; end = bytes.indexOf('\n', start)) {
        QByteArrayView line = bytes.sliced(start, end - start);
        if (line.endsWith('\r'))
            line.chop(1);
        if (const auto note = noteOf(line))
            notes.append(*note);
        start = end + 1;
    }
    return notes;
}

QList<LevelNote> readLevelNotes(const QString& path) {
    const std::optional<QByteArray> bytes = readRegularFile(path);
    return bytes ? parseLevelNotes(*bytes) : QList<LevelNote>{};
}

void appendLevelNote(const QString& path, const LevelNote& note) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    const AppendedFile file(path);
    if (file.fd < 0)
        throw writeError(errno, path);
    struct stat status {};
    if (::fstat(file.fd, &status) != 0)
        throw writeError(errno, path);
    if (!S_ISREG(status.st_mode))
        throw AppError(kAccessDenied);
    const off_t before = status.st_size;
    QByteArray bytes;
    char last = '\n';
    if (before == 0)
        bytes.append(kLevelNotesHeader).append('\n');
    else if (::pread(file.fd, &last, 1, before - 1) != 1)
        throw writeError(errno, path);
    if (last != '\n')
        bytes.append(kCutMark);
    bytes.append(levelNoteLine(note));
    // Synced before it counts as written: a network folder may tell of a full quota only then.
    int error = writeAll(file.fd, bytes);
    if (error == 0 && ::fdatasync(file.fd) != 0)
        error = errno;
    if (error != 0) {
        if (::ftruncate(file.fd, before) == 0)
            ::fdatasync(file.fd);
        throw writeError(error, path);
    }
}
