/*
 * Reads the series scores back from the lines of a results file. seriesHistory passes each line
 * after the heading to parseSummaryLine, which consumes it from left to right with takeWord and
 * takeInteger. Each line ends up as a series, as malformed or as impossible.
 */
#include "core/seriesscores.h"

#include "core/levels.h"

#include <limits>

namespace {
constexpr QByteArrayView kLevelWord = "Niveau ";
constexpr QByteArrayView kBetween = " : ";
constexpr QByteArrayView kPointsWord = " points.";
constexpr int kFirstHistoryLine = 3; // after the label, the level and the heading

// A decimal integer with an optional "-" at the front of text, advancing it past the digits.
std::optional<int> takeInteger(QByteArrayView& text) {
    qsizetype i = 0;
    const bool negative = !text.isEmpty() && text[0] == '-';
    if (negative)
        ++i;
    const qsizetype first = i;
    qint64 value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Checked at each digit, so the qint64 cannot overflow however long the number is. The
        // sign comes later, so -2147483648 is refused too.
        if (value > std::numeric_limits<int>::max())
            return std::nullopt;
    }
    if (i == first)
        return std::nullopt;
    text = text.sliced(i);
    return static_cast<int>(negative ? -value : value);
}

bool takeWord(QByteArrayView& text, QByteArrayView word) {
    if (!text.startsWith(word))
        return false;
    text = text.sliced(word.size());
    return true;
}
} // namespace

std::optional<SeriesScore> parseSummaryLine(QByteArrayView line) {
    if (!takeWord(line, kLevelWord))
        return std::nullopt;
    const std::optional<int> level = takeInteger(line);
    if (!level || !takeWord(line, kBetween))
        return std::nullopt;
    const std::optional<int> score = takeInteger(line);
    // The whole remainder is compared, so "Niveau 4 : 33 points." gives level 4 and score 33,
    // while one more character after the full stop refuses the line.
    if (!score || line != kPointsWord)
        return std::nullopt;
    return SeriesScore{*level, *score};
}

SeriesHistory seriesHistory(const ResultsFile& results) {
    SeriesHistory history;
    // With three lines or fewer the loop does not run and the history stays empty.
    for (qsizetype i = kFirstHistoryLine; i < results.lines.size(); ++i) {
        const std::optional<SeriesScore> series = parseSummaryLine(results.lines[i]);
        if (!series)
            ++history.malformed;
        else if (series->score < 0 || series->score > kMostPoints)
            ++history.impossible;
        else
            history.series.append(*series);
    }
    return history;
}
