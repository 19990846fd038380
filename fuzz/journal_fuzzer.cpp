// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: the journal's reader on any bytes, and an append to a file that holds them,
// as a pupil's series is appended to a journal that a kill may have cut. Beyond crashes and the
// sanitizers' findings, it checks what the teachers' program relies on: every line is either an
// entry or counted as skipped, an entry written again gives back its line, and an append keeps
// every entry read before it and adds its own after them.

#include "errors.h"
#include "fuzz/scratch.h"
#include "journal.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

std::string folder;

// The lines that can hold an entry: those ended by an LF, without it and without a CR before it.
QList<QByteArray> endedLines(const QByteArray& bytes) {
    QList<QByteArray> lines = bytes.split('\n');
    lines.removeLast(); // the text after the last LF, if any, was cut
    for (QByteArray& line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return lines;
}

QList<JournalEntry> addedEntries() {
    const JournalStamp series = JournalStamp::fromDateTime(QDate(2026, 2, 28), 23, 59, 30);
    return {{{series.seconds + 12}, series, 4, 33, "33", true, 1203},
            {{series.seconds + 40}, series, 4, 35, {}, false, -1}};
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    folder = makeScratchFolder("journal_fuzzer");
    std::atexit([] {
        ::unlink((folder + "/Zoe.csv").c_str());
        ::rmdir(folder.c_str());
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const Journal journal = parseJournal(bytes);

    // Each entry is one of the lines, in order, written back byte for byte.
    const QList<QByteArray> lines = endedLines(bytes);
    qsizetype line = 0;
    for (const JournalEntry& entry : journal.entries) {
        const QByteArray written = journalLine(entry).chopped(1);
        while (line < lines.size() && lines[line] != written)
            ++line;
        require(line < lines.size(), "an entry is not one of the lines");
        ++line;
    }
    const bool cut = !bytes.isEmpty() && !bytes.endsWith('\n');
    const bool header =
        !lines.isEmpty() && (lines.first() == kJournalHeader ||
                             lines.first() == "\xef\xbb\xbf" + kJournalHeader.toByteArray());
    require(journal.entries.size() + journal.skipped + (header ? 1 : 0) ==
                lines.size() + (cut ? 1 : 0),
            "a line is neither an entry nor skipped");

    // What was read comes back from its own lines alone.
    QByteArray rewritten = kJournalHeader.toByteArray() + '\n';
    for (const JournalEntry& entry : journal.entries)
        rewritten += journalLine(entry);
    const Journal again = parseJournal(rewritten);
    require(again.entries == journal.entries && again.skipped == 0, "a rewrite differs");

    // An append after these bytes, a cut last line included, loses and adds nothing else.
    const std::string path = folder + "/Zoe.csv";
    writeFile(path, bytes);
    const QList<JournalEntry> added = addedEntries();
    try {
        appendJournal(QString::fromStdString(path), added);
        const Journal appended = readJournal(QString::fromStdString(path));
        require(appended.entries == journal.entries + added, "an append changed the entries");
    } catch (const AppError&) {
        require(false, "an append to a writable file failed");
    }
    return 0;
}
