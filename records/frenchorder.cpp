// SPDX-License-Identifier: GPL-3.0-or-later
#include "frenchorder.h"

#include <QByteArray>
#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace {
// The characters that most names are made of, in the order of French collation. Opening a
// collator loads ICU's collation data, about 1.8 MB of the program's memory: names made of
// these alone are weighed here, by the same rules, and the collator is kept for the others.
constexpr QLatin1StringView kBases(" _-,.'0123456789abcdefghijklmnopqrstuvwxyz");
// Accents, as their letters decompose: acute, grave, breve, circumflex, caron, ring,
// diaeresis, double acute, tilde, dot above, cedilla, ogonek, macron.
constexpr std::array<char16_t, 13> kAccents = {0x301, 0x300, 0x306, 0x302, 0x30C, 0x30A, 0x308,
                                               0x30B, 0x303, 0x307, 0x327, 0x328, 0x304};

// Three levels compared one after the other, each from left to right: the letters, then
// their accents, then their case (small letters first). A zero ends a level, so that a
// prefix comes first. Nothing when the name holds another character, or stacked accents.
std::optional<QByteArray> collationKey(const QString& name) {
    QByteArray letters;
    QByteArray accents;
    QByteArray cases;
    bool accentAllowed = false;
    for (const QChar c : name.normalized(QString::NormalizationForm_D)) {
        if (const auto* accent = std::ranges::find(kAccents, c.unicode());
            accent != kAccents.end()) {
            if (!accentAllowed)
                return std::nullopt;
            accents.append(char(2 + (accent - kAccents.begin())));
            cases.append(char(1));
            accentAllowed = false;
            continue;
        }
        const qsizetype base = c.unicode() < 0x80 ? kBases.indexOf(c.toLower()) : -1;
        if (base < 0)
            return std::nullopt;
        letters.append(char(1 + base));
        accents.append(char(1));
        cases.append(char(c.isUpper() ? 2 : 1));
        accentAllowed = c.isLetter();
    }
    return letters + '\0' + accents + '\0' + cases;
}

void sortWithCollator(QStringList& names) {
    const QCollator french{QLocale(QLocale::French)};
    std::ranges::sort(names, [&](const QString& a, const QString& b) {
        const int order = french.compare(a, b);
        return order != 0 ? order < 0 : a < b;
    });
}
} // namespace

void sortFrench(QStringList& names) {
    if (names.size() < 2)
        return;
    std::vector<std::pair<QByteArray, QString>> keyed;
    keyed.reserve(names.size());
    for (const QString& name : names) {
        std::optional<QByteArray> key = collationKey(name);
        if (!key) {
            sortWithCollator(names);
            return;
        }
        keyed.emplace_back(std::move(*key), name);
    }
    // Names that collate alike keep the order of their code points.
    std::ranges::sort(keyed);
    for (qsizetype i = 0; i < names.size(); ++i)
        names[i] = std::move(keyed[i].second);
}

QString searchKey(const QString& text) {
    QString key;
    for (const QChar c : text.normalized(QString::NormalizationForm_D)) {
        if (c.category() != QChar::Mark_NonSpacing)
            key += c;
    }
    return key.toCaseFolded();
}
