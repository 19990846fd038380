#include "options.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>

namespace {
QSettings settings() {
    return QSettings(QStringLiteral("constellation"), QStringLiteral("constellation"));
}
} // namespace

QMenu* addOptionsMenu(QMenuBar* bar, QMenu* before) {
    auto* menu = new QMenu(QStringLiteral("Options"), bar);
    bar->insertMenu(before->menuAction(), menu);
    return menu;
}

QAction* addOptionItem(QMenu* menu, const QString& text, Option option) {
    QAction* item = menu->addAction(text);
    item->setCheckable(true);
    item->setChecked(storedOption(option));
    return item;
}

bool storedOption(Option option) {
    return settings().value(QLatin1String(option.key), option.byDefault).toBool();
}

void storeOption(Option option, bool value) {
    settings().setValue(QLatin1String(option.key), value);
}
