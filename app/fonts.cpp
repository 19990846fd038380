#include "app/fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace {
bool isInstalled(const QString& family) {
    static const QStringList installed = [] {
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

// The family when it is installed, else the first installed of the faces that stand in for it,
// else the family all the same. A name that fontconfig must alias ("Times") costs a sort of
// every installed font at its first use, and start-up would pay it once per family.
QString nearest(const QString& family, const QStringList& faces) {
    if (isInstalled(family))
        return family;
    for (const QString& face : faces) {
        if (isInstalled(face))
            return face;
    }
    return family;
}

enum Family { Times, Courier, Charter, VeraSerif };

// Resolved once for all fonts, at the first font made.
const QString& family(Family name) {
    static const QString installed[] = {
        nearest(QStringLiteral("Times"),
                {QStringLiteral("Nimbus Roman"), QStringLiteral("Liberation Serif")}),
        nearest(QStringLiteral("Courier"),
                {QStringLiteral("Nimbus Mono PS"), QStringLiteral("Liberation Mono")}),
        nearest(QStringLiteral("Charter"), {QStringLiteral("Bitstream Charter")}),
        nearest(QStringLiteral("Bitstream Vera Serif"), {QStringLiteral("DejaVu Serif")}),
    };
    return installed[name];
}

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
    switch (id) {
    case FontId::A:
        return makeFont(family(Times), 14, false, QFont::Serif);
    case FontId::B:
        return makeFont(family(Courier), 12, false, QFont::Monospace);
    case FontId::C:
        return makeFont(family(Courier), 61, true, QFont::Monospace);
    case FontId::D:
        return makeFont(QStringLiteral("muktinarrow"), 24, true, QFont::SansSerif);
    case FontId::E:
        return makeFont(family(Times), 24, false, QFont::Serif);
    case FontId::F:
        return makeFont(family(VeraSerif), 28, false, QFont::Serif);
    case FontId::G:
        return makeFont(family(Times), 14, true, QFont::Serif);
    case FontId::H:
        return makeFont(family(Times), 18, true, QFont::Serif);
    case FontId::I:
        return makeFont(family(Charter), 14, false, QFont::Serif);
    case FontId::J:
        return makeFont(family(Charter), 24, false, QFont::Serif);
    }
    return {};
}

QFont scoreFont() {
    return makeFont(family(Times), 36, true, QFont::Serif);
}
