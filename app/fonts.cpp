#include "app/fonts.h"

namespace {
QFont makeFont(const QString& family, int pixels, bool bold, QFont::StyleHint hint) {
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    // Keeps a fallback serif or monospace when the family is missing.
    font.setStyleHint(hint);
    font.setFixedPitch(hint == QFont::Monospace);
    return font;
}
} // namespace

QFont windowFont(FontId id) {
    const QString times = QStringLiteral("Times");
    const QString courier = QStringLiteral("Courier");
    const QString charter = QStringLiteral("Charter");
    switch (id) {
    case FontId::A:
        return makeFont(times, 14, false, QFont::Serif);
    case FontId::B:
        return makeFont(courier, 12, false, QFont::Monospace);
    case FontId::C:
        return makeFont(courier, 61, true, QFont::Monospace);
    case FontId::D:
        return makeFont(QStringLiteral("muktinarrow"), 24, true, QFont::SansSerif);
    case FontId::E:
        return makeFont(times, 24, false, QFont::Serif);
    case FontId::F:
        return makeFont(QStringLiteral("Bitstream Vera Serif"), 28, false, QFont::Serif);
    case FontId::G:
        return makeFont(times, 14, true, QFont::Serif);
    case FontId::H:
        return makeFont(times, 18, true, QFont::Serif);
    case FontId::I:
        return makeFont(charter, 14, false, QFont::Serif);
    case FontId::J:
        return makeFont(charter, 24, false, QFont::Serif);
    }
    return {};
}

QFont scoreFont() {
    return makeFont(QStringLiteral("times"), 36, true, QFont::Serif);
}

void installFontSubstitutions() {
    QFont::insertSubstitution(QStringLiteral("Charter"), QStringLiteral("Bitstream Charter"));
    QFont::insertSubstitution(QStringLiteral("Bitstream Vera Serif"),
                              QStringLiteral("DejaVu Serif"));
}
