// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the records need of POSIX and mingw's C library lacks, made of Win32 calls. Paths are
// in the local 8-bit encoding that QFile::encodeName gives, UTF-8 by the programs' manifest.
#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

// Every file is opened in binary mode, never inherited: O_CLOEXEC comes with each open here.
#undef O_CLOEXEC
#define O_CLOEXEC (O_NOINHERIT | O_BINARY)
// Windows opens neither FIFOs nor links by these calls; lstat tells a reparse point instead.
#define O_NOFOLLOW 0
#define O_NONBLOCK 0
#ifndef EDQUOT
#define EDQUOT ENOSPC
#endif
#define S_IFLNK 0xA000
#define S_ISLNK(mode) (((mode)&S_IFMT) == S_IFLNK)

// The status of the path itself: a reparse point (a link or a junction) reads as a link.
int lstat(const char* path, struct stat* status);
int mkdir(const char* path, int mode);
char* mkdtemp(char* pattern);
int link(const char* existing, const char* name);
int fdatasync(int fd);
ssize_t pread(int fd, void* bytes, size_t count, off_t offset);
// rename(2)'s replacing of an existing file, written through to the disk.
int replaceFile(const char* from, const char* to);
// Signal 0 only: whether the process runs.
int kill(pid_t pid, int signal);

// The entries of a folder, with the type of each as Linux's readdir gives it.
enum { DT_UNKNOWN = 0, DT_DIR = 4, DT_REG = 8, DT_LNK = 10 };
struct dirent {
    unsigned char d_type;
    char d_name[1024];
};
struct DIR;
DIR* opendir(const char* path);
dirent* readdir(DIR* folder);
int closedir(DIR* folder);
