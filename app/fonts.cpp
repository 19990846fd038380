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

const QString& times() {
    static const QString family =
        nearest(QStringLiteral("Times"),
                {QStringLiteral("Nimbus Roman"), QStringLiteral("Liberation Serif")});
    return family;
}

const QString& courier() {
    static const QString family =
        nearest(QStringLiteral("Courier"),
                {QStringLiteral("Nimbus Mono PS"), QStringLiteral("Liberation Mono")});
    return family;
}

const QString& charter() {
    static const QString family =
        nearest(QStringLiteral("Charter"), {QStringLiteral("Bitstream Charter")});
    return family;
}

const QString& veraSerif() {
    static const QString family =
        nearest(QStringLiteral("Bitstream Vera Serif"), {QStringLiteral("DejaVu Serif")});
    return family;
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
        return makeFont(times(), 14, false, QFont::Serif);
    case FontId::B:
        return makeFont(courier(), 12, false, QFont::Monospace);
    case FontId::C:
        return makeFont(courier(), 61, true, QFont::Monospace);
    case FontId::D:
        return makeFont(QStringLiteral("muktinarrow"), 24, true, QFont::SansSerif);
    case FontId::E:
        return makeFont(times(), 24, false, QFont::Serif);
    case FontId::F:
        return makeFont(veraSerif(), 28, false, QFont::Serif);
    case FontId::G:
        return makeFont(times(), 14, true, QFont::Serif);
    case FontId::H:
        return makeFont(times(), 18, true, QFont::Serif);
    case FontId::I:
        return makeFont(charter(), 14, false, QFont::Serif);
    case FontId::J:
        return makeFont(charter(), 24, false, QFont::Serif);
    }
    return {};
}

QFont scoreFont() {
    return makeFont(times(), 36, true, QFont::Serif);
}
