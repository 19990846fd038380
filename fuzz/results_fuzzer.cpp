// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: the results-file reader on any bytes, read from a real file as the window
// reads a pupil's file. Beyond crashes and the sanitizers' findings, it checks what the window
// relies on: the lines are the file's lines, a rewrite of them keeps every one, and the level
// is accepted exactly when line 2 is a 32-bit decimal with only blanks before it.

#include "errors.h"
#include "fuzz/scratch.h"
#include "resultsfile.h"

#include <QByteArray>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

std::string folder;

// The lines as a reader with other means would see them: every CR LF and every CR made an LF,
// and the last line end dropped.
QByteArray linesJoined(QByteArray bytes) {
    bytes.replace("\r\n", "\n").replace('\r', '\n');
    if (bytes.endsWith('\n'))
        bytes.chop(1);
    return bytes;
}

// Line 2 as strtoll reads it, with only blanks and tabs allowed before it and nothing after.
bool levelOf(const QByteArray& line, int& level) {
    qsizetype start = 0;
    while (start < line.size() && (line[start] == ' ' || line[start] == '\t'))
        ++start;
    const QByteArray rest = line.mid(start);
    const char first = rest.isEmpty() ? '\0' : rest[0];
    if (rest.isEmpty() || rest.contains('\0') ||
        !(first == '+' || first == '-' || (first >= '0' && first <= '9')))
        return false;
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(rest.constData(), &end, 10);
    if (end != rest.constData() + rest.size() || end == rest.constData() || errno == ERANGE ||
        value < INT_MIN || value > INT_MAX)
        return false;
    level = static_cast<int>(value);
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    folder = makeScratchFolder("results_fuzzer");
    std::atexit([] {
        ::unlink((folder + "/KAZOU").c_str());
        ::unlink((folder + "/rewritten").c_str());
        ::rmdir(folder.c_str());
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::string path = folder + "/KAZOU";
    writeFile(path, bytes);

    const QList<QByteArray> split = splitLines(bytes);
    for (const QByteArray& line : split)
        require(!line.contains('\n') && !line.contains('\r'), "a line holds a line end");
    require(split.join('\n') == linesJoined(bytes), "the lines are not the file's lines");

    int expected = 0;
    const bool valid = levelOf(split.value(1), expected);
    ResultsFile file;
    try {
        file = readResultsFile(QString::fromStdString(path));
    } catch (const AppError& error) {
        require(!valid, "a valid level was refused");
        const QString message = error.message();
        require(message.startsWith(u'"') && message.endsWith(u"\" is an invalid integer"),
                "an unexpected error message");
        return 0;
    }
    require(valid, "an invalid level was accepted");
    require(file.level == expected, "the level differs from its text");
    require(file.lines == split, "the lines read differ from the lines split");

    // A series recorded over it: the history comes back whole, with the new line after it.
    const QByteArray line = "Niveau 1 : 1 points.";
    writeFile(folder + "/rewritten", recordedForm(file.level, file.lines.mid(kHeadingLine), line));
    const ResultsFile again = readResultsFile(QString::fromStdString(folder + "/rewritten"));
    require(again.level == file.level, "the level changed in a rewrite");
    require(again.lines.mid(kHeadingLine, file.lines.size() - kHeadingLine) ==
                file.lines.mid(kHeadingLine),
            "a rewrite lost or changed history lines");
    require(again.lines.size() == qMax(file.lines.size(), kHeadingLine) + 1 &&
                again.lines.last() == line,
            "a rewrite did not end with the new line");
    return 0;
}
