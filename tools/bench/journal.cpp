// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a class's journals: the teachers' program reads millions of lines at once. Parses
// journals of growing size made of a realistic mix of lines (right, wrong, unanswered, now and
// then a cut one) and prints the time per line, in real time and in processor time (the
// latter is steadier on a busy machine).
// Run anywhere, no display needed: ./build/tools/bench_journal [lines of the largest]

#include "journal.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

double processorNs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

QByteArray journalOf(int lines) {
    const JournalStamp start = JournalStamp::fromDateTime(QDate(2026, 9, 1), 8, 30, 0);
    QByteArray bytes = kJournalHeader.toByteArray() + '\n';
    bytes.reserve(qsizetype{lines} * 56);
    for (int i = 0; i < lines; ++i) {
        JournalEntry entry;
        entry.series = {start.seconds + (i / 30) * 3600};
        entry.date = {entry.series.seconds + (i % 30) * 3};
        entry.level = 1 + (i / 30) % 12;
        entry.number = 1 + (i * 37) % 99;
        if (i % 30 != 29) {
            entry.right = i % 5 != 0;
            entry.answer = QByteArray::number(entry.right ? entry.number : entry.number + 10);
            entry.timeMs = 600 + (i * 131) % 5000;
        }
        const QByteArray line = journalLine(entry);
        bytes += i % 100000 == 99999 ? line.left(20) + "#\n" : line;
    }
    return bytes;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int largest = argc > 1 ? std::atoi(argv[1]) : 2000000;
    std::printf("Parsing a journal (median of 7 runs):\n");
    for (const int lines : {1000, 100000, largest}) {
        const QByteArray bytes = journalOf(lines);
        std::vector<double> times;
        std::vector<double> processor;
        qsizetype read = 0;
        for (int run = 0; run < 7; ++run) {
            QElapsedTimer clock;
            const double start = processorNs();
            clock.start();
            const Journal journal = parseJournal(bytes);
            times.push_back(static_cast<double>(clock.nsecsElapsed()));
            processor.push_back(processorNs() - start);
            read = journal.entries.size();
        }
        std::ranges::sort(times);
        std::ranges::sort(processor);
        std::printf("  %8d lines, %6.1f MB   median %8.2f ms   %6.1f ns a line   processor %6.1f "
                    "ns a line   %lld read\n",
                    lines, bytes.size() / 1e6, times[3] / 1e6, times[3] / lines,
                    processor[3] / lines, static_cast<long long>(read));
    }
    return 0;
}
