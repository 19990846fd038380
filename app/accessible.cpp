// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessible.h"

#include "gauge.h"

#include <QAccessibleWidget>
#include <QListWidget>

namespace {
// The gauge, named "Score", its value the score written on it.
class GaugeAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit GaugeAccessible(QWidget* gauge)
        : QAccessibleWidget(gauge, QAccessible::Indicator, QStringLiteral("Score")) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value)
            return QString::number(score());
        return QAccessibleWidget::text(kind);
    }
    QVariant currentValue() const override { return score(); }
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return {}; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    int score() const { return static_cast<const Gauge*>(widget())->number().value_or(0); }
};

// No screen shows the list of folders: its entries ("." and "..") are nobody's business.
class HiddenListAccessible : public QAccessibleWidget {
public:
    explicit HiddenListAccessible(QWidget* list) : QAccessibleWidget(list, QAccessible::NoRole) {}
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
};

QAccessibleInterface* componentAccessible(const QString& className, QObject* object) {
    if (!object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    const QString name = object->objectName();
    if (name == QLatin1String("gauge") && dynamic_cast<Gauge*>(widget) != nullptr)
        return new GaugeAccessible(widget);
    if (name == QLatin1String("ListBox2") && className == QLatin1String("QListWidget"))
        return new HiddenListAccessible(widget);
    return nullptr;
}
} // namespace

void installAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(componentAccessible);
        return true;
    }();
    (void)installed;
}
