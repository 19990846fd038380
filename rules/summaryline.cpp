// SPDX-License-Identifier: GPL-3.0-or-later
#include "summaryline.h"

#include <QByteArray>
#include <charconv>
#include <limits>

namespace {
// Writing and parsing share these three pieces, so a line made by summaryLine can be read back by
// parseSummaryLine.
constexpr QByteArrayView kLevelWord = "Niveau ";
constexpr QByteArrayView kBetween = " : ";
constexpr QByteArrayView kPointsWord = " points.";

// A decimal integer with an optional "-" at the front of text, advancing it past the digits;
// none past an int's largest either way.
std::optional<int> takeInteger(QByteArrayView& text) {
    int value = 0;
    // from_chars takes neither a leading blank nor a "+", so a second blank after "Niveau" makes
    // the line fail.
    const auto [end, error] = std::from_chars(text.begin(), text.end(), value);
    if (error != std::errc() || value == std::numeric_limits<int>::min())
        return std::nullopt;
    // Moved on after success alone: on failure the caller's view is left as it was.
    text = text.sliced(end - text.begin());
    return value;
}

bool takeWord(QByteArrayView& text, QByteArrayView word) {
    if (!text.startsWith(word))
        return false;
    text = text.sliced(word.size());
    return true;
}
} // namespace

QString summaryLine(int level, int score) {
    QByteArray line = kLevelWord.toByteArray();
    line.append(QByteArray::number(level)).append(kBetween);
    line.append(QByteArray::number(score)).append(kPointsWord);
    return QString::fromLatin1(line);
}

std::optional<SeriesScore> parseSummaryLine(QByteArrayView line) {
    if (!takeWord(line, kLevelWord))
        return std::nullopt;
    const std::optional<int> level = takeInteger(line);
    // The level is tested first, so the separator is looked for right after its last digit.
    if (!level || !takeWord(line, kBetween))
        return std::nullopt;
    const std::optional<int> score = takeInteger(line);
    // All that is left must be the ending: a line break or any text after the full stop refuses
    // the line.
    if (!score || line != kPointsWord)
        return std::nullopt;
    return SeriesScore{*level, *score};
}
