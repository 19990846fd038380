// SPDX-License-Identifier: GPL-3.0-or-later
#include "wording.h"

#include "errors.h"
#include "regularfile.h"

#include <QLocale>
#include <array>
#include <cmath>

// Turns faults, levels, titles, counts and shares into the French text the teacher reads. The
// functions keep no state, and some build on others: levelText asks passedTopLevel, tenthsText
// goes through decimalText, and shareClass and shareClassText read the same table of floors, so a
// grid's shades and their legend agree. percentText rounds, while shareClass compares the exact
// share.
QString faultText(const AppError& error) {
    switch (error.kind()) {
    case FaultKind::FileNotFound:
        return QStringLiteral("fichier ou dossier introuvable");
    case FaultKind::AccessDenied:
        return QStringLiteral("accès refusé");
    case FaultKind::DiskFull:
        return QStringLiteral("disque plein");
    case FaultKind::InvalidInteger:
        return QStringLiteral("« %1 » n'est pas un nombre").arg(error.detail());
    case FaultKind::NotRegularFile:
    case FaultKind::DanglingLink:
    case FaultKind::LinkLoop:
    case FaultKind::TooLarge:
        return regularFileFault(error.kind());
    case FaultKind::Other:
        break;
    }
    // Reached by FaultKind::Other, which has no words of its own.
    return QStringLiteral("erreur inattendue");
}

bool passedTopLevel(int level) {
    return level > kTopLevel;
}

QString levelText(int level) {
    return passedTopLevel(level) ? QStringLiteral("%1 ✓").arg(kTopLevel) : QString::number(level);
}

QString twoLines(QString title) {
    qsizetype best = -1;
    for (qsizetype i = title.indexOf(u' '); i >= 0; i = title.indexOf(u' ', i + 1)) {
        // Twice the distance to the middle is compared, which avoids halves in titles of odd
        // length. On a tie the earlier blank wins: "ab c d" has blanks at 2 and 4, both 2 away
        // from 6 when doubled, and breaks at 2.
        if (best < 0 || std::abs(2 * i - title.size()) < std::abs(2 * best - title.size()))
            best = i;
    }
    // The blank itself becomes the line break, so the length stays the same; a title of one word
    // comes back unchanged.
    if (best >= 0)
        title[best] = u'\n';
    return title;
}

QString wordLines(const QString& title) {
    const QStringList words = title.split(u' ', Qt::SkipEmptyParts);
    qsizetype longest = 0;
    for (const QString& word : words)
        longest = std::max(longest, word.size());
    QStringList lines;
    for (const QString& word : words) {
        // The 1 is the joining blank. In "moyenne des 5 dernières" the longest word has 9 letters:
        // "moyenne des" would take 11, so "des" starts a line; "des 5" takes 5 and fits; adding
        // "dernières" would take 15.
        if (!lines.isEmpty() && lines.last().size() + 1 + word.size() <= longest)
            lines.last() += u' ' + word;
        else
            lines.append(word);
    }
    return lines.join(u'\n');
}

QString countText(int count, const QString& one, const QString& many) {
    return QStringLiteral("%1 %2").arg(count).arg(count < 2 ? one : many);
}

namespace {
// The least percent of each class above the first.
constexpr std::array<int, kShareClasses - 1> kClassFloors = {40, 55, 70, 85, 95};
} // namespace

QString percentText(int right, int answered) {
    if (answered <= 0)
        return {};
    // Adding half the divisor rounds to the nearest, halves up: 1 of 8 gives (200 + 8) / 16 = 13.
    // The 64-bit product keeps a large count from overflowing.
    const qint64 percent = (qint64{right} * 200 + answered) / (qint64{2} * answered);
    return QStringLiteral("%1 %").arg(percent);
}

int shareClass(int right, int answered) {
    int found = 0;
    // The floors rise, so the number of floors reached is the class: 7 of 10 reaches 40, 55 and
    // 70, hence class 3. The exact share counts: 399 of 1000 stays in class 0.
    for (const int floor : kClassFloors)
        found += qint64{right} * 100 >= qint64{answered} * floor ? 1 : 0;
    return found;
}

QString shareClassText(int shareClass) {
    if (shareClass <= 0)
        return QStringLiteral("moins de %1 %").arg(kClassFloors.front());
    if (shareClass >= kShareClasses - 1)
        return QStringLiteral("%1 % et plus").arg(kClassFloors.back());
    // A class ends one below the next floor: class 2 reads "55 à 69 %". The two tests above keep
    // both indexes inside the table.
    return QStringLiteral("%1 à %2 %")
        .arg(kClassFloors[shareClass - 1])
        .arg(kClassFloors[shareClass] - 1);
}

QString decimalText(int count, int decimals) {
    QLocale french(QLocale::French);
    // Without this, thousands would be split by a separator.
    french.setNumberOptions(QLocale::OmitGroupSeparator);
    return french.toString(count / std::pow(10.0, decimals), 'f', decimals);
}

QString tenthsText(int tenths) {
    return decimalText(tenths, 1);
}

QString numbersText(const QList<int>& numbers) {
    QStringList words;
    for (const int n : numbers)
        words.append(QString::number(n));
    // Handles the empty list, where takeLast has nothing to take, and a lone number, which needs
    // no " et ".
    if (words.size() < 2)
        return words.join(QString());
    const QString last = words.takeLast();
    return words.join(QStringLiteral(", ")) + QStringLiteral(" et ") + last;
}
