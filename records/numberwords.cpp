// SPDX-License-Identifier: GPL-3.0-or-later
#include "numberwords.h"

#include <array>

namespace {
constexpr std::array<const char16_t*, 20> kUpToNineteen{
    u"zéro",     u"un",     u"deux",  u"trois",    u"quatre",   u"cinq",    u"six",
    u"sept",     u"huit",   u"neuf",  u"dix",      u"onze",     u"douze",   u"treize",
    u"quatorze", u"quinze", u"seize", u"dix-sept", u"dix-huit", u"dix-neuf"};
// Indexed by the tens digit; seventy and ninety count on from sixty and eighty.
constexpr std::array<const char16_t*, 9> kTens{
    u"", u"", u"vingt", u"trente", u"quarante", u"cinquante", u"soixante", u"", u"quatre-vingt"};
} // namespace

QString frenchNumberWords(int number) {
    if (number < 0 || number > 99)
        return {};
    if (number < 20)
        return QString::fromUtf16(kUpToNineteen[number]);
    int tens = number / 10;
    if (tens == 7 || tens == 9)
        --tens;
    const int rest = number - tens * 10;
    const QString head = QString::fromUtf16(kTens[tens]);
    // Eighty alone takes the plural's s; followed by a number it does not.
    if (rest == 0)
        return tens == 8 ? head + u's' : head;
    const QString tail = QString::fromUtf16(kUpToNineteen[rest]);
    // One and eleven join with "et", except after eighty.
    if ((rest == 1 || rest == 11) && tens != 8)
        return head + QStringLiteral(" et ") + tail;
    return head + u'-' + tail;
}
