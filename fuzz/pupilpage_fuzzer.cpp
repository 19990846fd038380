// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: a pupil's page and class row from any results file and journal. The input
// is the results file, a NUL, then the journal. Beyond crashes and the sanitizers' findings, it
// checks that no figure leaves what a series can hold: scores and median times within a
// series' bounds, counts that agree, at most ten marks on the score axis, and no control
// character in the CSV but the line ends.

#include "classrows.h"
#include "fuzz/scratch.h"
#include "levels.h"
#include "pupilpage.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string folder;

void checkPage(const PupilDetail& detail) {
    QList<int> scores;
    for (const PlayedSeries& series : detail.series) {
        require(series.score >= 0 && series.score <= kMostPoints, "an impossible score shown");
        scores.append(series.score);
    }
    for (const QuantityCell& cell : detail.grid) {
        require(cell.right >= 0 && cell.right <= cell.answered, "more right than answered");
        require(cell.medianMs >= -1 && cell.medianMs <= kLongestSeriesMs, "an impossible time");
    }
    require(detail.confusions.size() <= kShownConfusions, "too many confusions");
    for (qsizetype i = 0; i < detail.confusions.size(); ++i) {
        require(detail.confusions[i].count > 0, "a confusion never made");
        if (i == 0)
            continue;
        // The misreadings most frequent first, then the zeros in front, most frequent first.
        const Confusion& before = detail.confusions[i - 1];
        const Confusion& after = detail.confusions[i];
        const bool zeroBefore = before.kind == ConfusionKind::LeadingZero;
        const bool zeroAfter = after.kind == ConfusionKind::LeadingZero;
        require(zeroBefore == zeroAfter ? before.count >= after.count : zeroAfter,
                "confusions out of order");
    }
    const ScoreAxis axis = scoreAxis(scores);
    require(axis.step > 0 && axis.top / axis.step <= 10, "more than ten marks");
    for (int score : scores)
        require(score <= axis.top, "a bar above the axis");
}

void checkRow(const PupilRow& row) {
    if (const std::optional<int> mean = row.recentMeanTenths())
        require(*mean >= 0 && *mean <= kMostPoints * 10, "an impossible mean");
    for (const char c : classCsv({row})) {
        const auto byte = static_cast<unsigned char>(c);
        require(byte >= 0x20 || c == '\r' || c == '\n', "a control character in the CSV");
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    folder = makeScratchFolder("pupilpage_fuzzer");
    require(::mkdir((folder + "/KAZOU").c_str(), 0700) == 0, "cannot make KAZOU");
    require(::mkdir((folder + "/Journal").c_str(), 0700) == 0, "cannot make Journal");
    std::atexit([] {
        ::unlink((folder + "/KAZOU/Zoe").c_str());
        ::unlink((folder + "/Journal/Zoe.csv").c_str());
        ::rmdir((folder + "/KAZOU").c_str());
        ::rmdir((folder + "/Journal").c_str());
        ::rmdir(folder.c_str());
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype split = bytes.indexOf('\0');
    writeFile(folder + "/KAZOU/Zoe", split < 0 ? bytes : bytes.left(split));
    writeFile(folder + "/Journal/Zoe.csv", split < 0 ? QByteArray() : bytes.mid(split + 1));
    const QString dataFolder = QString::fromStdString(folder + "/KAZOU/");
    checkPage(pupilDetail(dataFolder, QStringLiteral("Zoe")));
    checkRow(pupilRow(dataFolder, QStringLiteral("Zoe")));
    return 0;
}
