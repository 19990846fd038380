// SPDX-License-Identifier: GPL-3.0-or-later
#include "fonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QRawFont>
#include <QStringList>
#include <array>
#include <cmath>

namespace {
// Windows lacks the faces: they come with the program, in its folder's fonts/.
void addShippedFaces() {
#ifdef _WIN32
    const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
    for (const QString& face : folder.entryList(QDir::Files))
        QFontDatabase::addApplicationFont(folder.filePath(face));
#endif
}

bool isInstalled(const QString& family) {
    static const QStringList installed = [] {
        addShippedFaces();
        QStringList names = QFontDatabase::families();
        // A family that several foundries make is listed once per foundry, as "Name [foundry]".
        for (QString& name : names) {
            if (const qsizetype foundry = name.indexOf(QLatin1String(" [")); foundry > 0)
                name.truncate(foundry);
        }
        return names;
    }();
    return installed.contains(family, Qt::CaseInsensitive);
}

// The first installed of the faces, else the first all the same. Asking for a name that
// fontconfig must alias ("Times") costs a sort of every installed font at its first use.
QString firstInstalled(const QStringList& faces) {
    for (const QString& face : faces) {
        if (isInstalled(face))
            return face;
    }
    return faces.first();
}

enum Family { Times, Courier, Charter, VeraSerif, Mukti, kFamilies };

// Resolved once for all fonts, at the first font made. Liberation keeps the classic Times and
// Courier metrics: its glyphs fill a character cell better than the URW faces (1.11 and 1.13
// em of line height against 1.35 and 1.41), and "NON" and the numbers stand whole in theirs.
const QString& family(Family name) {
    static const std::array<QString, kFamilies> installed = {
        firstInstalled({QStringLiteral("Liberation Serif"), QStringLiteral("Nimbus Roman"),
                        QStringLiteral("Times")}),
        firstInstalled({QStringLiteral("Liberation Mono"), QStringLiteral("Nimbus Mono PS"),
                        QStringLiteral("Courier")}),
        firstInstalled({QStringLiteral("Charter"), QStringLiteral("Bitstream Charter")}),
        firstInstalled({QStringLiteral("Bitstream Vera Serif"), QStringLiteral("DejaVu Serif")}),
        QStringLiteral("muktinarrow"),
    };
    return installed[name];
}

QFont::StyleHint hintFor(Family name) {
    switch (name) {
    case Courier:
        return QFont::Monospace;
    case Mukti:
        return QFont::SansSerif;
    default:
        return QFont::Serif;
    }
}

QFont makeFont(Family name, int pixels, bool bold) {
    QFont font(family(name));
    font.setPixelSize(pixels);
    font.setBold(bold);
    // Keeps a fallback serif or monospace when the family is missing.
    font.setStyleHint(hintFor(name));
    font.setFixedPitch(name == Courier);
    return font;
}

// A font as the window's description gives it: a positive height is the character cell's,
// internal leading included; a negative one the characters' alone.
struct Description {
    Family family;
    int height;
    bool bold;
};

constexpr std::array<Description, 10> kDescriptions = {{
    {Times, 14, false},     // A
    {Courier, 12, false},   // B
    {Courier, 61, true},    // C
    {Mukti, -24, true},     // D
    {Times, 24, false},     // E
    {VeraSerif, 28, false}, // F
    {Times, 14, true},      // G
    {Times, 18, true},      // H
    {Charter, 14, false},   // I
    {Charter, 24, false},   // J
}};

int lineHeight(QRawFont& raw, int pixels) {
    raw.setPixelSize(pixels);
    // As QFontMetrics rounds them.
    return qRound(raw.ascent()) + qRound(raw.descent());
}

// The largest pixel size whose line height is at most `cell`. A raw font changes its size
// without a new font engine, each of which costs a fontconfig match.
int fittingPixels(QRawFont& raw, int cell) {
    int pixels = int(raw.pixelSize());
    while (lineHeight(raw, pixels + 1) <= cell)
        ++pixels;
    while (pixels > 1 && lineHeight(raw, pixels) > cell)
        --pixels;
    return pixels;
}

// Each family's line height per em, as its usual face has it: the first guess of a size, so that
// the engine made for measuring is the very one that the text then uses. Each engine costs a
// fontconfig match and its settings, a few million instructions.
constexpr std::array<double, kFamilies> kLineHeightPerEm = {
    1.13, // Liberation Serif
    1.13, // Liberation Mono
    1.25, // Bitstream Charter
    1.16, // DejaVu Serif
    1.0,  // sized by its characters, not measured
};

// A font's pixel size, worked out at its first use: a face is loaded only when a text that
// uses it is about to be shown.
int pixelSize(std::size_t index) {
    static std::array<int, kDescriptions.size()> sizes{}; // 0: not worked out yet
    int& pixels = sizes[index];
    if (pixels > 0)
        return pixels;
    const Description& font = kDescriptions[index];
    if (font.height < 0)
        return pixels = -font.height;
    const int guess = std::max(1, int(std::lround(font.height / kLineHeightPerEm[font.family])));
    QRawFont raw = QRawFont::fromFont(makeFont(font.family, guess, font.bold));
    return pixels = raw.isValid() ? fittingPixels(raw, font.height) : font.height;
}
} // namespace

QFont windowFont(FontId id) {
    const auto index = static_cast<std::size_t>(id);
    const Description& font = kDescriptions[index];
    return makeFont(font.family, pixelSize(index), font.bold);
}

QFont scoreFont() {
    return makeFont(Times, 36, true);
}
