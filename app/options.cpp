// SPDX-License-Identifier: GPL-3.0-or-later
#include "options.h"

#include <QAction>
#include <QInputDevice>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <algorithm>

namespace options {
namespace {
// Each read or write opens its own QSettings on the same two names, so the items share what is
// stored, not an object.
QSettings settings() {
    return QSettings(kOrganisation, kApplication);
}
} // namespace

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
    // Connected after setChecked, so restoring the state writes nothing: until the item is first
    // toggled its key stays absent, and the next start uses the fallback again.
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
