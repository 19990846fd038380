// SPDX-License-Identifier: GPL-3.0-or-later
#include "latefaults.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// What the calls defined below consult before they go on to the C library. An empty `calls` means
// no fault is armed; the slowness stands apart and depends on slowMs alone. Both folders end in
// '/', so that "/a/b/" does not match a file in "/a/bc".
struct Armed {
    std::set<latefaults::Call> calls;
    int error = 0;
    std::string folder;
    bool hangs = false;
    int slowMs = 0;
    std::string slowFolder;
    int refusals = 0;
};
Armed armed;
// Hung calls wait on another thread than the test's: the armed state is read under this lock.
std::mutex armedLock;
// Wakes the calls held in sync() once disarm() has emptied armed.calls.
std::condition_variable answering;

// RTLD_NEXT looks past this program's own definition to the next one, the C library's. Calling the
// function by its plain name would come back here without end.
template <typename Function> Function next(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

// Whether this call on this file is to fail.
bool failing(latefaults::Call call, int file) {
    // The caller holds armedLock, here and in failingRename().
    if (!armed.calls.contains(call))
        return false;
    // A descriptor that is not open gives -1 and is left to the real call, which reports its own
    // error.
    const int flags = ::fcntl(file, F_GETFL);
    if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY)
        return false;
    char path[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(file);
    const ssize_t size = ::readlink(link.c_str(), path, sizeof path);
    // readlink() writes no final zero, so the string is built from the size it returns.
    return size > 0 && std::string(path, static_cast<size_t>(size)).starts_with(armed.folder);
}

// Whether a rename to this path, in a folder below the armed one, is to fail that way.
bool failingRename(latefaults::Call call, const char* path) {
    if (!armed.calls.contains(call))
        return false;
    const std::string target(path);
    const size_t slash = target.rfind('/');
    // The folder alone is resolved, since rename() replaces a link at the target instead of
    // following it. A name without a slash is in the current folder.
    const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
    char real[PATH_MAX];
    return ::realpath(folder.c_str(), real) != nullptr &&
           (std::string(real) + '/').starts_with(armed.folder);
}

// Sleeps as long as a slow share takes for a call on this path.
void slowDown(const char* path) {
    std::unique_lock lock(armedLock);
    const int ms = armed.slowMs;
    const bool below = ms > 0 && std::string(path).starts_with(armed.slowFolder);
    // The lock is given back before sleeping; otherwise one slow call would hold up the other
    // threads' calls and disarm().
    lock.unlock();
    if (below)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

int sync(const char* name, int file) {
    static const auto real = next<int (*)(int)>(name);
    std::unique_lock lock(armedLock);
    if (!failing(latefaults::Call::Sync, file))
        return lock.unlock(), real(file);
    if (armed.hangs) {
        // The wait gives the lock back, without which disarm() could not take it. The condition is
        // checked again at each wake-up, and once released the call does its real sync and returns
        // that result.
        answering.wait(lock, [] { return armed.calls.empty(); });
        return lock.unlock(), real(file);
    }
    errno = armed.error;
    return -1;
}

} // namespace

void latefaults::arm(Call call, int error, const QString& folder) {
    arm({call}, error, folder);
}

void latefaults::arm(std::initializer_list<Call> calls, int error, const QString& folder) {
    // The kernel names an open file by its path with every link resolved.
    const QString real = QFileInfo(folder).canonicalFilePath();
    // The folder must exist: canonicalFilePath() is empty for a missing one, which would leave "/"
    // as the prefix and match files everywhere.
    const std::lock_guard lock(armedLock);
    // The whole state is replaced, so an earlier hang, count of refusals or slowness ends here. To
    // have slowness together with a fault, call slow() after arm().
    armed = {calls, error, QFile::encodeName(real).toStdString() + '/', false, 0, {}, 0};
}

void latefaults::hang(Call call, const QString& folder) {
    arm(call, 0, folder);
    const std::lock_guard lock(armedLock);
    armed.hangs = true;
}

void latefaults::refuseReplaces(int times, int error, const QString& folder) {
    arm(Call::ReplaceRefused, error, folder);
    // The count is set after arm(), which resets it to 0. The lock is taken anew because arm()
    // takes it too and a std::mutex can't be locked twice by one thread.
    const std::lock_guard lock(armedLock);
    armed.refusals = times;
}

void latefaults::slow(int ms, const QString& folder) {
    const std::lock_guard lock(armedLock);
    armed.slowMs = ms;
    // Links are not resolved here, and slowDown() compares paths as they are passed: give the
    // folder as the calls will spell it.
    armed.slowFolder = QFile::encodeName(folder).toStdString() + '/';
}

void latefaults::disarm() {
    const std::lock_guard lock(armedLock);
    // Empties the condition that hung calls wait on. A leftover count of refusals has no effect
    // without ReplaceRefused in `calls`, and the next arm() clears it.
    armed.calls.clear();
    armed.hangs = false;
    armed.slowMs = 0;
    answering.notify_all();
}

extern "C" int fdatasync(int file) {
    return sync("fdatasync", file);
}

extern "C" int fsync(int file) {
    return sync("fsync", file);
}

extern "C" int ftruncate(int file, off_t length) {
    static const auto real = next<int (*)(int, off_t)>("ftruncate");
    std::unique_lock lock(armedLock);
    if (!failing(latefaults::Call::Truncate, file))
        return lock.unlock(), real(file, length);
    errno = armed.error;
    return -1;
}

// As Linux does, the file is closed even when close reports an error.
extern "C" int close(int file) {
    static const auto real = next<int (*)(int)>("close");
    std::unique_lock lock(armedLock);
    // Decided before the real close: afterwards the descriptor no longer leads to a path.
    const bool fails = failing(latefaults::Call::Close, file);
    const int error = armed.error;
    lock.unlock();
    const int result = real(file);
    if (!fails)
        return result;
    errno = error;
    return -1;
}

extern "C" int mkdir(const char* path, mode_t mode) {
    static const auto real = next<int (*)(const char*, mode_t)>("mkdir");
    slowDown(path);
    return real(path, mode);
}

extern "C" int rmdir(const char* path) {
    static const auto real = next<int (*)(const char*)>("rmdir");
    slowDown(path);
    return real(path);
}

// The file is replaced, and then the error is reported.
extern "C" int rename(const char* from, const char* to) {
    static const auto real = next<int (*)(const char*, const char*)>("rename");
    slowDown(from);
    {
        const std::lock_guard lock(armedLock);
        struct stat target {};
        // A refusal is used up just by a rename over an existing regular file: new names and
        // folders pass uncounted. With refuseReplaces(2, ...), two replaces fail and the third is
        // made.
        if (armed.refusals > 0 && ::lstat(to, &target) == 0 && S_ISREG(target.st_mode) &&
            failingRename(latefaults::Call::ReplaceRefused, to)) {
            --armed.refusals;
            errno = armed.error;
            return -1;
        }
    }
    const int result = real(from, to);
    const std::lock_guard lock(armedLock);
    // A rename that really failed keeps its own result and errno; the armed error is put on one
    // that succeeded.
    if (result != 0 || !failingRename(latefaults::Call::RenameLanded, to))
        return result;
    errno = armed.error;
    return -1;
}
