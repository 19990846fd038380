// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowsposix.h"

#include <QFile>
#include <QRandomGenerator>
#include <QString>
#include <cstring>
#include <windows.h>

namespace {
std::wstring wide(const char* path) {
    // Undoes QFile::encodeName, then gives the UTF-16 that the W functions of Win32 take.
    return QFile::decodeName(path).toStdWString();
}

// errno as the C library sets it from a Win32 error.
int fail(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
        errno = ENOENT;
        break;
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS:
        errno = EEXIST;
        break;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        errno = ENOSPC;
        break;
    case ERROR_NOT_SUPPORTED:
    case ERROR_INVALID_FUNCTION:
        errno = EOPNOTSUPP;
        break;
    default:
        // Whatever is not listed above, a sharing violation for one, reads as access denied.
        errno = EACCES;
    }
    // Always -1, so that a caller can return fail(...) as its own result.
    return -1;
}
} // namespace

int lstat(const char* path, struct stat* status) {
    const DWORD attributes = GetFileAttributesW(wide(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return fail(GetLastError());
    // The attributes are those of the link itself, not of its target, so this test must come
    // before stat().
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        *status = {};
        // Only the type and the link count are filled in for a link: its size and times read as
        // zero.
        status->st_mode = S_IFLNK;
        status->st_nlink = 1;
        return 0;
    }
    return stat(path, status);
}

// The mode is ignored: the folder gets Windows' default security.
int mkdir(const char* path, int) {
    return CreateDirectoryW(wide(path).c_str(), nullptr) ? 0 : fail(GetLastError());
}

char* mkdtemp(char* pattern) {
    // 62 characters, the bound of the draw below, which thus never picks the closing zero.
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    const size_t length = std::strlen(pattern);
    if (length < 6 || std::strcmp(pattern + length - 6, "XXXXXX") != 0) {
        errno = EINVAL;
        return nullptr;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        for (size_t i = length - 6; i < length; ++i)
            pattern[i] = kLetters[QRandomGenerator::global()->bounded(62)];
        // The creation itself tells whether the name was free, so the folder returned is one this
        // call made. Only a name already taken is worth another draw; after a hundred of them
        // errno is still EEXIST.
        if (mkdir(pattern, 0700) == 0)
            return pattern;
        if (errno != EEXIST)
            return nullptr;
    }
    return nullptr;
}

int link(const char* existing, const char* name) {
    // CreateHardLinkW takes the new name first, the reverse of link().
    return CreateHardLinkW(wide(name).c_str(), wide(existing).c_str(), nullptr)
               ? 0
               : fail(GetLastError());
}

int fdatasync(int fd) {
    // The handle still belongs to the descriptor: it must not be closed here.
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    return FlushFileBuffers(handle) ? 0 : fail(GetLastError());
}

ssize_t pread(int fd, void* bytes, size_t count, off_t offset) {
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    // The OVERLAPPED carries the offset, so the read does not start from the file's current
    // position.
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    DWORD got = 0;
    // With an OVERLAPPED, a read that starts at the end of the file fails with ERROR_HANDLE_EOF,
    // where POSIX returns 0 bytes.
    if (!ReadFile(handle, bytes, static_cast<DWORD>(count), &got, &at))
        return GetLastError() == ERROR_HANDLE_EOF ? 0 : fail(GetLastError());
    return static_cast<ssize_t>(got);
}

int replaceFile(const char* from, const char* to) {
    // Without MOVEFILE_COPY_ALLOWED, a move to another volume fails instead of becoming a copy,
    // which could be seen half written.
    return MoveFileExW(wide(from).c_str(), wide(to).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
               ? 0
               : fail(GetLastError());
}

int kill(pid_t pid, int) {
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (process == nullptr) {
        // OpenProcess answers ERROR_INVALID_PARAMETER for a number that no process has. Another
        // refusal reads as EPERM, which callers of kill() know as a process that is there but not
        // theirs.
        errno = GetLastError() == ERROR_INVALID_PARAMETER ? ESRCH : EPERM;
        return -1;
    }
    DWORD code = 0;
    // A process that has ended can still be opened while someone holds a handle to it, so its exit
    // code must be asked too.
    const bool running = GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
    CloseHandle(process);
    if (running)
        return 0;
    errno = ESRCH;
    return -1;
}

struct DIR {
    HANDLE search = INVALID_HANDLE_VALUE;
    WIN32_FIND_DATAW found{};
    // FindFirstFileW has already fetched an entry: true until readdir() has given that one out.
    bool pending = true;
    dirent entry{};
};

DIR* opendir(const char* path) {
    auto* folder = new DIR;
    folder->search = FindFirstFileW((wide(path) + L"\\*").c_str(), &folder->found);
    if (folder->search == INVALID_HANDLE_VALUE) {
        // Called for errno alone, and before the delete, which might change the last error.
        fail(GetLastError());
        delete folder;
        return nullptr;
    }
    return folder;
}

dirent* readdir(DIR* folder) {
    if (!folder->pending && !FindNextFileW(folder->search, &folder->found))
        return nullptr;
    folder->pending = false;
    const DWORD attributes = folder->found.dwFileAttributes;
    // The reparse point is tested first, since a junction carries the directory attribute as well.
    folder->entry.d_type = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) ? DT_LNK
                           : (attributes & FILE_ATTRIBUTE_DIRECTORY)   ? DT_DIR
                                                                       : DT_REG;
    const QByteArray name = QFile::encodeName(QString::fromWCharArray(folder->found.cFileName));
    // A longer name is cut at 1023 bytes, which leaves room for the closing zero.
    const size_t size = std::min<size_t>(name.size(), sizeof folder->entry.d_name - 1);
    std::memcpy(folder->entry.d_name, name.constData(), size);
    folder->entry.d_name[size] = '\0';
    // The entry lies in the DIR: the next readdir() overwrites it and closedir() frees it, so a
    // caller copies what it keeps.
    return &folder->entry;
}

int closedir(DIR* folder) {
    FindClose(folder->search);
    delete folder;
    return 0;
}
