// SPDX-License-Identifier: GPL-3.0-or-later
#include "french.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <clocale>
#include <cstring>
#include <iterator>

namespace {
// Qt's French translation has no words yet for the file dialogs' "Type" column, which Qt 6
// took from another class.
class FileTypesInFrench : public QTranslator {
public:
    using QTranslator::QTranslator;
    // A QTranslator that has loaded no file reports itself empty; this one keeps its words in
    // translate().
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override {
        if (std::strcmp(context, "QAbstractFileIconProvider") != 0)
            return {};
        if (std::strcmp(source, "Folder") == 0)
            return QStringLiteral("Dossier");
        if (std::strcmp(source, "Drive") == 0)
            return QStringLiteral("Lecteur");
        if (std::strcmp(source, "Unknown") == 0)
            return QStringLiteral("Inconnu");
        // A null string means "not found", so Qt goes on to the translators installed earlier.
        return {};
    }
};
} // namespace

namespace {
const char* const kLocaleVariables[] = {"LC_ALL", "LANG", "LC_TIME"};
QByteArray userLocale[std::size(kLocaleVariables)];
} // namespace

void frenchDatesInDialogs() {
    for (std::size_t i = 0; i < std::size(kLocaleVariables); ++i)
        userLocale[i] = qgetenv(kLocaleVariables[i]);
    // An empty LC_ALL counts as unset. With LC_ALL=en_US.UTF-8, LANG becomes en_US.UTF-8 and
    // LC_ALL goes, so that LC_TIME decides for the dates.
    const QByteArray all = qgetenv("LC_ALL");
    if (!all.isEmpty()) {
        qputenv("LANG", all);
        qunsetenv("LC_ALL");
    }
    qputenv("LC_TIME", "fr_FR.UTF-8");
}

// Needs frenchDatesInDialogs() to have run first: without its saved values, the three variables
// would all be unset here.
void userLocaleBack() {
    (void)QLocale::system(); // read now, with French dates, and kept
    for (std::size_t i = 0; i < std::size(kLocaleVariables); ++i) {
        // Null means the variable was not set at all; one set to an empty value is put back empty.
        if (userLocale[i].isNull())
            qunsetenv(kLocaleVariables[i]);
        else
            qputenv(kLocaleVariables[i], userLocale[i]);
    }
    std::setlocale(LC_ALL, "");
}

void speakFrench(QCoreApplication& app) {
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    auto* qtFrench = new QTranslator(&app);
    if (qtFrench->load(QStringLiteral("qtbase_fr"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(qtFrench);
    // Installed last, so asked first; both translators belong to the application.
    app.installTranslator(new FileTypesInFrench(&app));
}
