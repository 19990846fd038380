// SPDX-License-Identifier: GPL-3.0-or-later
#include "playername.h"

#include "regularfile.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

bool isValidPlayerName(const QString& name) {
    // Callers join the name straight onto a folder path, so a slash or a dot name would lead out
    // of that folder, and a NUL would end the path early.
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(QChar(0)) && name != u"." &&
           name != u"..";
}

QString windowsNameFault(const QString& name) {
    static const QString kForbidden = QStringLiteral("\\/:*?\"<>|");
    for (const QChar c : name) {
        // The scan stops at the first fault from the left, and that is the only one reported.
        if (kForbidden.contains(c))
            return QStringLiteral("« %1 » n'est pas permis dans un nom de fichier de Windows")
                .arg(c);
        if (c.unicode() < 0x20)
            return QStringLiteral("un caractère de contrôle n'est pas permis dans un nom de "
                                  "fichier de Windows");
    }
    // An empty name passes this test and the others here; isValidPlayerName is the one that
    // refuses it.
    if (name.endsWith(u'.') || name.endsWith(u' '))
        return QStringLiteral("un nom de fichier de Windows ne finit ni par un point ni par "
                              "une espace");
    // Reserved for devices, with any extension and in any case.
    static const QRegularExpression kDevice(
        QStringLiteral("^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9])( *\\..*)?$"),
        QRegularExpression::CaseInsensitiveOption);
    // "con.txt" and "Aux .txt" match, while "console" and "COM10" do not. The message shows only
    // the part before the first dot, trimmed, so "Aux .txt" is reported as "Aux".
    if (kDevice.match(name).hasMatch())
        return QStringLiteral("« %1 » est le nom d'un périphérique sous Windows")
            .arg(name.section(u'.', 0, 0).trimmed());
    return {};
}

bool playerFileExists(const QString& folder, const QString& name) {
    // The name is checked first: an empty one would otherwise ask about the folder itself. The
    // mode is read only after statOnShare returned 0.
    struct stat status {};
    // A share busy for a moment does not make the pupil a stranger.
    return isValidPlayerName(name) && statOnShare(QFile::encodeName(folder + name), status) == 0 &&
           S_ISREG(status.st_mode);
}

bool entryExists(const QString& folder, const QString& name) {
    const QFileInfo entry(folder + name);
    // exists() follows links and is false for a dangling one, so isSymLink is needed to see that
    // the name is taken.
    return entry.exists() || entry.isSymLink();
}

QString completionFor(const QStringList& names, const QString& typed) {
    // An exact name wins over a longer one listed earlier: "Léa" stays "Léa" even when "Léanne"
    // comes first.
    if (names.contains(typed))
        return typed;
    // Empty typed text begins every name, so it gives the first one listed.
    const auto found = std::ranges::find_if(
        names, [&](const QString& name) { return name.startsWith(typed, Qt::CaseInsensitive); });
    if (found == names.end())
        return QString();
    // Of names that differ only by case, the one whose case the typed letters keep.
    const auto sameCase = std::ranges::find_if(names, [&](const QString& name) {
        // With "anna" then "Anna" listed, typing "An" finds "anna" first and this picks "Anna".
        // Typing "AN" fits neither case, so "anna" stands.
        return name.compare(*found, Qt::CaseInsensitive) == 0 && name.startsWith(typed);
    });
    return sameCase != names.end() ? *sameCase : *found;
}
