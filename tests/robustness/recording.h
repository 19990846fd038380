// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the recorder (recorder.cpp) writes, series after series, so that the test that kills it
// knows every complete content the pupil's file can hold.

#include <QByteArray>

namespace recording {

inline constexpr int kLevel = 3;
// Questions answered in each series, right and wrong in turn, before the one left on show.
inline constexpr int kAnswers = 3;

// Scores stay at 20 or below: no promotion, so every line names the same level. Their lengths
// differ, so a file cut short never looks like a complete one.
inline int scoreOf(int series) {
    return 1 + (7 * series) % 20;
}

inline QByteArray lineOf(int series) {
    return "Niveau " + QByteArray::number(kLevel) + " : " + QByteArray::number(scoreOf(series)) +
           " points.";
}

// The number of series recorded when the file holds exactly `bytes`, or -1 when it is
// no complete content at all (cut short, mixed, or anything else).
inline int seriesIn(const QByteArray& bytes, const QByteArray& start) {
    if (!bytes.startsWith(start))
        return -1;
    QByteArray expected = start;
    for (int series = 0;; ++series) {
        if (expected.size() == bytes.size())
            return expected == bytes ? series : -1;
        if (expected.size() > bytes.size())
            return -1;
        expected += '\n' + lineOf(series + 1);
    }
}

} // namespace recording
