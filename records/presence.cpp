// SPDX-License-Identifier: GPL-3.0-or-later
#include "presence.h"

#include "datafolder.h"
#include "errors.h"
#include "playername.h"
#include "posixcalls.h"
#include "regularfile.h"
#include "resultsfile.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QSysInfo>
#ifdef _WIN32
#include <QSettings>
#include <windows.h>
#endif
#include <QThread>
#include <cerrno>
#include <climits>
#include <csignal>
#include <thread>
#include <utility>

namespace {
// A presence line is short; a file of any size is read no further than this.
constexpr qsizetype kMostBytes = 1024;

struct OnDisk {
    QByteArray bytes;
    QDateTime heartbeat;
};

// The file itself, never what a link names, and never waiting on a pipe.
std::optional<OnDisk> readOnDisk(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    if (::lstat(name.constData(), &status) != 0)
        return std::nullopt;
    OnDisk file;
    file.heartbeat = QDateTime::fromMSecsSinceEpoch(modifiedMsecs(status));
    if (!S_ISREG(status.st_mode))
        return file;
    const int handle = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (handle < 0)
        return file;
    file.bytes.resize(kMostBytes);
    qsizetype size = 0;
    ssize_t got = 0;
    while (size < kMostBytes && (got = ::read(handle, file.bytes.data() + size,
                                              static_cast<size_t>(kMostBytes - size))) > 0)
        size += got;
    ::close(handle);
    file.bytes.truncate(size);
    return file;
}

// What a presence file says, fresh or not: nothing when it is missing or says nothing readable.
std::optional<PresenceStamp> stampAt(const QString& path) {
    const std::optional<OnDisk> file = readOnDisk(path);
    return file ? parsePresence(file->bytes) : std::nullopt;
}

// Written in this boot of this computer by a process that no longer runs: a program that was
// killed or crashed.
bool goneFromHere(const PresenceStamp& stamp) {
    if (stamp.boot.isEmpty() || stamp.boot != thisBoot() || stamp.pid > INT_MAX)
        return false;
    return ::kill(static_cast<pid_t>(stamp.pid), 0) != 0 && errno == ESRCH;
}

enum class Creation { Made, Exists, Refused };

// The file made with the line in it, only if nothing is at the path. O_EXCL is atomic on local
// folders, NFS, SMB and SFTP and never follows a link. The line is written, then the file made.
Creation createDirectly(const QByteArray& name, const QByteArray& line) {
    const int file = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (file < 0)
        return errno == EEXIST ? Creation::Exists : Creation::Refused;
    const bool whole = writeAll(file, line) == 0;
    if (::close(file) != 0 || !whole) {
        ::unlink(name.constData());
        return Creation::Refused;
    }
    return Creation::Made;
}

// The same, whole at once: the line is written in a private folder and linked in, as link is
// an exclusive create too, so that a program stopped on the way leaves the whole line or none.
// A folder without links (some SMB servers) has the file made first and the line written in it.
Creation createExclusive(const QString& path, const QByteArray& line) {
    const QByteArray name = QFile::encodeName(path);
    QByteArray staging =
        QFile::encodeName(QFileInfo(path).absolutePath()) + "/.constellation-XXXXXX";
    struct stat status {};
    if (!::mkdtemp(staging.data()))
        return ::lstat(name.constData(), &status) == 0 ? Creation::Exists : Creation::Refused;
    const QByteArray copy = staging + "/copie";
    Creation made = createDirectly(copy, line);
    if (made == Creation::Made) {
        const int error = ::link(copy.constData(), name.constData()) == 0 ? 0 : errno;
        // A lost reply may report a link that was made: the copy then has two names.
        const bool linked =
            error == 0 || (::stat(copy.constData(), &status) == 0 && status.st_nlink == 2);
        made = linked ? Creation::Made : error == EEXIST ? Creation::Exists : Creation::Refused;
        ::unlink(copy.constData());
        if (!linked && (error == EPERM || error == EOPNOTSUPP || error == ENOSYS))
            made = createDirectly(name, line);
    }
    ::rmdir(staging.constData());
    return made;
}

// The heartbeat's file work, on any thread: the file is made again when it is gone, rewritten
// only while it is this program's own, and left alone when another program took the pupil.
void renewFile(const QString& path, const QByteArray& line, const QString& computer, qint64 pid) {
    QDir().mkpath(QFileInfo(path).path());
    if (createExclusive(path, line) != Creation::Exists)
        return;
    const auto stamp = stampAt(path);
    if (!stamp || stamp->computer != computer || stamp->pid != pid)
        return;
    try {
        writeWhole(path, line);
    } catch (const AppError&) {
        // The pupil plays all the same; the next heartbeat tries again.
    }
}

void removeIfHolding(const QString& path, const QByteArray& line) {
    if (const std::optional<OnDisk> file = readOnDisk(path); file && file->bytes == line)
        QFile::remove(path);
}

} // namespace

QString presenceFolder(const QString& dataFolder) {
    return folderBeside(dataFolder, kPresenceFolderName);
}

QString presencePath(const QString& dataFolder, const QString& pupil) {
    return isValidPlayerName(pupil) ? presenceFolder(dataFolder) + pupil : QString();
}

QString thisBoot() {
#ifdef _WIN32
    // Windows has no boot id: the computer's own id and the minute it started. Two processes
    // of one boot may round that minute apart, which only makes a stale presence wait its time.
    static const QString boot = [] {
        const QString machine =
            QSettings(QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Cryptography"),
                      QSettings::Registry64Format)
                .value(QStringLiteral("MachineGuid"))
                .toString();
        if (machine.isEmpty())
            return QString();
        const qint64 started = QDateTime::currentMSecsSinceEpoch() - qint64(GetTickCount64());
        return QStringLiteral("windows-%1-%2").arg(machine).arg(started / 60000);
    }();
#else
    static const QString boot = [] {
        QFile file(QStringLiteral("/proc/sys/kernel/random/boot_id"));
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.read(64).trimmed())
                                              : QString();
    }();
#endif
    return boot;
}

QByteArray presenceLine(const PresenceStamp& stamp) {
    // The offset goes with the time, so that any computer reads the same moment.
    const QDateTime taken = stamp.takenAt.toOffsetFromUtc(stamp.takenAt.offsetFromUtc());
    QByteArray line = stamp.computer.toUtf8() + ';' + QByteArray::number(stamp.pid) + ';' +
                      taken.toString(Qt::ISODate).toLatin1();
    if (!stamp.boot.isEmpty())
        line += ';' + stamp.boot.toLatin1();
    return line + '\n';
}

std::optional<PresenceStamp> parsePresence(QByteArrayView bytes) {
    if (!bytes.endsWith('\n'))
        return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString line = utf8(bytes.chopped(1));
    if (utf8.hasError() || line.contains(u'\n') || line.contains(u'\r'))
        return std::nullopt;
    // The computer's name comes first and is taken whole, whatever it holds. The boot, last,
    // is missing from the lines of earlier versions, which end with the time.
    QString boot;
    QString fields = line;
    if (const qsizetype bootAt = line.lastIndexOf(u';');
        bootAt > 0 && !QDateTime::fromString(line.mid(bootAt + 1), Qt::ISODate).isValid()) {
        boot = line.mid(bootAt + 1);
        fields = line.left(bootAt);
    }
    const qsizetype timeAt = fields.lastIndexOf(u';');
    const qsizetype pidAt = timeAt > 0 ? fields.lastIndexOf(u';', timeAt - 1) : -1;
    if (pidAt <= 0)
        return std::nullopt;
    PresenceStamp stamp;
    stamp.computer = fields.left(pidAt);
    bool number = false;
    stamp.pid = fields.mid(pidAt + 1, timeAt - pidAt - 1).toLongLong(&number);
    stamp.takenAt = QDateTime::fromString(fields.mid(timeAt + 1), Qt::ISODate);
    stamp.boot = boot;
    if (!number || stamp.pid <= 0 || !stamp.takenAt.isValid())
        return std::nullopt;
    return stamp;
}

bool isStale(const QDateTime& heartbeat, const QDateTime& now) {
    // A heartbeat dated ahead by more than a lease was never given by this clock (a client that
    // set the time itself, a clock put back): it would block the pupil until that day.
    const qint64 age = heartbeat.secsTo(now);
    return age > kStaleAfterSecs || age < -kStaleAfterSecs;
}

std::optional<PresenceStamp> freshPresence(const QString& path, const QDateTime& now) {
    if (path.isEmpty())
        return std::nullopt;
    const std::optional<OnDisk> file = readOnDisk(path);
    if (!file || isStale(file->heartbeat, now))
        return std::nullopt;
    const std::optional<PresenceStamp> stamp = parsePresence(file->bytes);
    if (stamp && goneFromHere(*stamp))
        return std::nullopt;
    return stamp.value_or(PresenceStamp{});
}

QHash<QString, PresenceStamp> playingNow(const QString& dataFolder, const QDateTime& now) {
    QHash<QString, PresenceStamp> playing;
    const QString folder = presenceFolder(dataFolder);
    for (const QString& name : listDataFolder(folder).players)
        if (const auto holder = freshPresence(presencePath(dataFolder, name), now))
            playing.insert(name, *holder);
    return playing;
}

QString playingNowText(const PresenceStamp& holder) {
    return QStringLiteral("joue en ce moment sur %1")
        .arg(holder.computer.isEmpty() ? QStringLiteral("un autre ordinateur") : holder.computer);
}

PresenceKeeper::PresenceKeeper()
    : computer(QSysInfo::machineHostName()), pid(QCoreApplication::applicationPid()) {}

std::optional<PresenceStamp> PresenceKeeper::claim(const QString& dataFolder,
                                                   const QString& pupil) {
    release();
    const QString wanted = presencePath(dataFolder, pupil);
    if (wanted.isEmpty())
        return std::nullopt;
    QDir().mkpath(presenceFolder(dataFolder));
    const QDateTime takenAt = now();
    const QByteArray line = lineTakenAt(takenAt);
    // Of two programs that claim at the same instant, the exclusive create lets one win. A
    // stale file is removed and the create made again, which another program may win.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const Creation made = createExclusive(wanted, line);
        if (made == Creation::Made) {
            if (const std::optional<QDateTime> written = modifiedAt(wanted))
                removeLeftCopies(presenceFolder(dataFolder), *written);
            break;
        }
        const auto holder = freshPresence(wanted, shareNow(presenceFolder(dataFolder)));
        if (holder && !isOwn(*holder))
            return holder;
        // The folder refuses the file: the pupil plays all the same, the heartbeat tries again.
        if (made == Creation::Refused || holder)
            break;
        QFile::remove(wanted);
    }
    const std::lock_guard lock(held->mutex);
    held->path = wanted;
    held->pupil = pupil;
    held->takenAt = takenAt;
    return std::nullopt;
}

void PresenceKeeper::renew() {
    QString path;
    QByteArray line;
    {
        const std::lock_guard lock(held->mutex);
        if (held->pupil.isEmpty())
            return;
        path = held->path;
        line = lineTakenAt(held->takenAt);
    }
    if (renewal->running.exchange(true))
        return;
    // On a thread of its own: a share that stops answering holds the heartbeat, never the
    // window. The thread works on copies; it may outlive this keeper.
    std::thread([state = renewal, generation = renewal->generation.load(), path, line,
                 computer = computer, pid = pid] {
        renewFile(path, line, computer, pid);
        // Let go meanwhile: what this renewal made is taken back.
        if (state->generation != generation)
            removeIfHolding(path, line);
        state->running = false;
    }).detach();
}

bool PresenceKeeper::waitForRenewal(int ms) const {
    QDeadlineTimer deadline(ms);
    while (renewal->running && !deadline.hasExpired())
        QThread::msleep(1);
    return !renewal->running;
}

void PresenceKeeper::release() {
    // Before the file goes: a renewal under way then sees it was let go.
    ++renewal->generation;
    QString path;
    {
        const std::lock_guard lock(held->mutex);
        if (held->pupil.isEmpty())
            return;
        path = std::exchange(held->path, {});
        held->pupil.clear();
    }
    if (const auto stamp = stampAt(path); stamp && isOwn(*stamp))
        QFile::remove(path);
}

QString PresenceKeeper::pupil() const {
    const std::lock_guard lock(held->mutex);
    return held->pupil;
}

bool PresenceKeeper::isOwn(const PresenceStamp& stamp) const {
    return stamp.computer == computer && stamp.pid == pid;
}

QDateTime PresenceKeeper::shareNow(const QString& folder) const {
    return shareClock(folder).value_or(now());
}

QByteArray PresenceKeeper::lineTakenAt(const QDateTime& takenAt) const {
    return presenceLine({computer, pid, takenAt, thisBoot()});
}
