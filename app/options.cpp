// SPDX-License-Identifier: GPL-3.0-or-later
#include "options.h"

#include <QAction>
#include <QInputDevice>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <algorithm>

namespace {
// In ~/.config/Constellation/constellation.conf: per computer and user, never on the share.
QSettings settings() {
    return QSettings(QStringLiteral("Constellation"), QStringLiteral("constellation"));
}
} // namespace

namespace options {
QMenu* addMenu(QMenuBar* bar, QAction* before) {
    auto* menu = new QMenu(QStringLiteral("Options"), bar);
    menu->setObjectName(QStringLiteral("Options"));
    bar->insertMenu(before, menu);
    return menu;
}

QAction* addOption(QMenu* menu, const QString& text, const QString& key, bool fallback) {
    QAction* item = menu->addAction(text);
    item->setCheckable(true);
    item->setChecked(settings().value(key, fallback).toBool());
    QObject::connect(item, &QAction::toggled, item,
                     [key](bool checked) { settings().setValue(key, checked); });
    return item;
}

bool hasTouchScreen() {
    const QList<const QInputDevice*> devices = QInputDevice::devices();
    return std::ranges::any_of(devices, [](const QInputDevice* device) {
        return device->type() == QInputDevice::DeviceType::TouchScreen;
    });
}
} // namespace options
