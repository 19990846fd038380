// SPDX-License-Identifier: GPL-3.0-or-later
#include "regularfile.h"

#include "errors.h"
#include "ioerror.h"
#include "posixcalls.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <initializer_list>
#include <utility>

namespace {
// What smbnetfs answers for a moment while another client works on the file.
constexpr std::initializer_list<int> kPassing{EIO, EBUSY};

// The pupils' program tells these as a refused access; the teachers' program words the kind.
AppError fault(FaultKind kind) {
    return AppError(kind, kAccessDenied);
}

AppError notRegular() {
    return fault(FaultKind::NotRegularFile);
}

AppError tooLarge() {
    return fault(FaultKind::TooLarge);
}

// What a failed status read or open means for the reader; false when nothing is there.
bool missing(int error, const QByteArray& name) {
    struct stat link {};
    const bool nothing = error == ENOENT || error == ENOTDIR || error == ENAMETOOLONG;
    if (nothing && ::lstat(name.constData(), &link) != 0)
        return false;
    if (error == ENOENT)
        throw fault(FaultKind::DanglingLink);
    if (error == ELOOP)
        throw fault(FaultKind::LinkLoop);
    if (error == ENXIO)
        throw notRegular(); // a socket
    throw AppError(kAccessDenied);
}

// The file's descriptor, closed when it goes.
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const QByteArray& name) : fd(opened(name)) {}
    ~ReadOnlyFile() {
        if (fd >= 0)
            ::close(fd);
    }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    const int fd;

private:
    static int opened(const QByteArray& name) {
        int fd = -1;
        errno = askedAgain(
            [&] {
                // A pipe opened without O_NONBLOCK waits for a writer.
                fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
                return fd >= 0 ? 0 : errno;
            },
            kPassing);
        return fd;
    }
};

// The file's length as the system gives it now; -1 when it cannot.
qint64 lengthNow(int fd) {
    struct stat status {};
    return ::fstat(fd, &status) == 0 ? qint64{status.st_size} : -1;
}

void checkKind(const struct stat& status) {
    if (S_ISDIR(status.st_mode))
        throw AppError(kAccessDenied);
    if (!S_ISREG(status.st_mode))
        throw notRegular();
}
} // namespace

QString regularFileFault(FaultKind kind) {
    switch (kind) {
    case FaultKind::NotRegularFile:
        return QStringLiteral("pas un fichier ordinaire");
    case FaultKind::DanglingLink:
        return QStringLiteral("lien vers un fichier absent");
    case FaultKind::LinkLoop:
        return QStringLiteral("boucle de liens");
    case FaultKind::TooLarge:
        return QStringLiteral("plus de %1 Mo").arg(kMostFileBytes >> 20);
    default:
        return {};
    }
}

bool readRegularFile(const QString& path, QByteArray& bytes) {
    const QByteArray name = QFile::encodeName(path);
    // Looked at before it is opened: opening some devices already does something.
    struct stat status {};
    if (const int error = statOnShare(name, status); error != 0)
        return missing(error, name);
    checkKind(status);
    const ReadOnlyFile file(name);
    if (file.fd < 0)
        return missing(errno, name);
    if (::fstat(file.fd, &status) != 0)
        throw AppError(kAccessDenied);
    checkKind(status);
    if (status.st_size > kMostFileBytes)
        throw tooLarge();

    // One byte beyond the size found, so that the end shows without growing the buffer.
    bytes.resize(static_cast<qsizetype>(status.st_size) + 1);
    qsizetype used = 0;
    // A mount that keeps a file's length for a while (smbnetfs) ends the read at the length it
    // kept, the older file's, though the newer one is longer: its length asked anew at the end
    // says so, and the read goes on for as long as it brings more.
    bool lengthAsked = false;
    for (;;) {
        if (used == bytes.size()) {
            if (used > kMostFileBytes)
                throw tooLarge();
            bytes.resize(std::min<qsizetype>(2 * used, kMostFileBytes + 1));
        }
        const ssize_t got = ::read(file.fd, bytes.data() + used, bytes.size() - used);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw AppError(kAccessDenied);
        if (got == 0 && !lengthAsked && lengthNow(file.fd) > used) {
            lengthAsked = true;
            continue;
        }
        if (got == 0)
            break;
        lengthAsked = false;
        used += got;
    }
    bytes.truncate(used);
    return true;
}

std::optional<QByteArray> readRegularFile(const QString& path) {
    QByteArray bytes;
    if (!readRegularFile(path, bytes))
        return std::nullopt;
    return bytes;
}

QByteArray readExistingFile(const QString& path) {
    std::optional<QByteArray> bytes = readRegularFile(path);
    if (!bytes)
        throw AppError(kFileNotFound);
    return std::move(*bytes);
}

int statOnShare(const QByteArray& name, struct stat& status) {
    return askedAgain([&] { return ::stat(name.constData(), &status) == 0 ? 0 : errno; }, kPassing);
}

int writeAll(int fd, QByteArrayView bytes) {
    while (!bytes.isEmpty()) {
        const ssize_t written = ::write(fd, bytes.data(), static_cast<size_t>(bytes.size()));
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return errno;
        if (written == 0)
            return ENOSPC;
        bytes = bytes.sliced(written);
    }
    return 0;
}
