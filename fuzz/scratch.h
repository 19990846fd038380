// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What both fuzz targets need around the code they fuzz: a check that stops the run with its
// reason, a private scratch folder, and a file written whole into it.

#include <QByteArray>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

inline void require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, what);
        std::abort();
    }
}

// A new folder under TMPDIR (or /tmp), named after the target.
inline std::string makeScratchFolder(const char* target) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + '/' + target + "-XXXXXX";
    require(::mkdtemp(pattern.data()) != nullptr, "cannot make a scratch folder");
    return pattern;
}

inline void writeFile(const std::string& path, const QByteArray& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    require(fd >= 0, "cannot write the scratch file");
    require(::write(fd, bytes.constData(), bytes.size()) == bytes.size(), "short write");
    ::close(fd);
}
