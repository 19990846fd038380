#include "wording.h"
#include "errors.h"
#include "regularfile.h"

#include <QLocale>
#include <cmath>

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
    return QStringLiteral("erreur inattendue");
}

bool passedTopLevel(int level) {
    return level > kTopLevel;
}

QString levelText(int level) {
    return passedTopLevel(level) ? QStringLiteral("%1 ✓").arg(kTopLevel) : QString::number(level);
}

QString countText(int count, const QString& one, const QString& many) {
    return QStringLiteral("%1 %2").arg(count).arg(count < 2 ? one : many);
}

QString decimalText(int count, int decimals) {
    QLocale french(QLocale::French);
    french.setNumberOptions(QLocale::OmitGroupSeparator);
    return french.toString(count / std::pow(10.0, decimals), 'f', decimals);
}

QString tenthsText(int tenths) {
    return decimalText(tenths, 1);
}
