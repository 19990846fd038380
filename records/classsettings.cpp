// SPDX-License-Identifier: GPL-3.0-or-later
#include "classsettings.h"

#include "datafolder.h"
#include "errors.h"
#include "notefields.h"
#include "regularfile.h"
#include "resultsfile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
// Keeps the class's name, teacher and school year in a small key=value file. Writing and parsing
// both pass values through classText, so a value stays on one line within the length limit, and
// both accept only a year that isSchoolYear allows. Reading falls back to empty settings, while
// writing reports its errors to the caller.
const QString kClassSettingsName = QStringLiteral("classe.conf");
constexpr QByteArrayView kClassKey = "classe";
constexpr QByteArrayView kTeacherKey = "enseignant";
constexpr QByteArrayView kYearKey = "annee";
constexpr QByteArrayView kOpening = "# Constellation : la classe, en tête des pages imprimées\n";
} // namespace

QString classSettingsPath(const QString& dataFolder) {
    return folderBeside(dataFolder, kFollowUpFolderName) + kClassSettingsName;
}

QString classText(const QString& text) {
    QString clean;
    clean.reserve(std::min(text.size(), kMostClassTextChars));
    for (const QChar c : text) {
        const bool blank = c.isSpace() || c.category() == QChar::Other_Control ||
                           c.category() == QChar::Separator_Line ||
                           c.category() == QChar::Separator_Paragraph ||
                           c.category() == QChar::Other_Format;
        // A run of blanks becomes one space and leading ones vanish: " CM1 \t B " ends as "CM1 B"
        // once the last space is trimmed.
        if (!blank)
            clean += c;
        else if (!clean.isEmpty() && !clean.endsWith(u' '))
            clean += u' ';
    }
    return cutToChars(clean.trimmed(), kMostClassTextChars);
}

bool isSchoolYear(const QString& text) {
    static const QRegularExpression form(QStringLiteral("^([0-9]{4})-([0-9]{4})$"));
    const QRegularExpressionMatch match = form.match(text);
    // The years must follow each other: "2024-2025" passes, "2024-2026" does not.
    return match.hasMatch() && match.captured(2).toInt() == match.captured(1).toInt() + 1;
}

QByteArray classSettingsText(const ClassSettings& settings) {
    QByteArray text = kOpening.toByteArray();
    const auto line = [&](QByteArrayView key, const QString& value) {
        if (!value.isEmpty())
            text += key.toByteArray() + '=' + classText(value).toUtf8() + '\n';
    };
    line(kClassKey, settings.className);
    line(kTeacherKey, settings.teacher);
    // A malformed year becomes an empty value, for which no line is written.
    line(kYearKey, isSchoolYear(settings.schoolYear) ? settings.schoolYear : QString());
    return text;
}

ClassSettings parseClassSettings(QByteArrayView bytes) {
    ClassSettings settings;
    if (bytes.startsWith(kByteOrderMark))
        bytes = bytes.sliced(kByteOrderMark.size());
    // A cut file keeps its last line: a kill never cuts it, the file being replaced whole.
    const QByteArray whole =
        bytes.first(std::min(bytes.size(), kMostClassSettingsBytes)).toByteArray() + '\n';
    for (const QByteArrayView line : wholeLines(whole)) {
        const qsizetype equals = line.indexOf('=');
        // At 0 the key is empty, at -1 there is no equals sign; both lines are skipped.
        if (line.startsWith('#') || equals <= 0)
            continue;
        const QByteArrayView key = line.first(equals).trimmed();
        // Only the first equals sign separates, so "classe=A=B" gives the value "A=B".
        const QString value = classText(QString::fromUtf8(line.sliced(equals + 1)));
        // The first value that is not empty wins: after "classe=" a later "classe=CM2" still
        // counts. Likewise, a malformed year leaves room for a valid one further down.
        if (key == kClassKey && settings.className.isEmpty())
            settings.className = value;
        else if (key == kTeacherKey && settings.teacher.isEmpty())
            settings.teacher = value;
        else if (key == kYearKey && settings.schoolYear.isEmpty() && isSchoolYear(value))
            settings.schoolYear = value;
    }
    return settings;
}

ClassSettings readClassSettings(const QString& path) {
    try {
        const std::optional<QByteArray> bytes = readRegularFile(path);
        return bytes ? parseClassSettings(*bytes) : ClassSettings{};
    } catch (const AppError&) {
        // An AppError while reading gives the same empty settings as a read that returns no bytes,
        // so callers cannot tell the two apart.
        return {};
    }
}

void writeClassSettings(const QString& path, const ClassSettings& settings) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The link check comes before writeWhole, so a refused path is left unwritten.
    if (QFileInfo(path).isSymLink())
        throw AppError(kAccessDenied);
    writeWhole(path, classSettingsText(settings));
}
