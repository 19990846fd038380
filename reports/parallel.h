// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QThread>
#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

// Calls work(i) for every i below count on a few threads, each taking the next i when done:
// reading a class's files is as fast as the disk and the cores allow. Once stop is set, the
// items not yet begun are left.
template <typename Work>
void forEachOnThreads(qsizetype count, const Work& work, const std::atomic<bool>* stop = nullptr) {
    constexpr qsizetype kItemsPerThread = 8; // fewer are done faster on one thread
    constexpr int kMaxThreads = 4;
    std::atomic<qsizetype> next = 0;
    const auto run = [&] {
        for (qsizetype i = next++; i < count && !(stop && *stop); i = next++)
            work(i);
    };
    const int threads = static_cast<int>(std::clamp<qsizetype>(
        count / kItemsPerThread, 1, std::min(QThread::idealThreadCount(), kMaxThreads)));
    std::vector<std::jthread> helpers;
    for (int i = 1; i < threads; ++i)
        helpers.emplace_back(run);
    run();
}
