// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessible.h"

#include "gauge.h"
#include "scaledview.h"

#include <QAccessibleWidget>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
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

// The client drawn scaled is in no window of its own: the view names it as its child, with the
// keypad in the band beside it.
class ScaledViewAccessible : public QAccessibleWidget {
public:
    explicit ScaledViewAccessible(QWidget* view) : QAccessibleWidget(view, QAccessible::Client) {}
    int childCount() const override { return int(shown().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> children = shown();
        if (index < 0 || index >= children.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(children.at(index));
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child == nullptr || !child->object()->isWidgetType())
            return -1;
        return int(shown().indexOf(static_cast<QWidget*>(child->object())));
    }

private:
    QList<QWidget*> shown() const {
        auto* view = static_cast<ScaledView*>(widget());
        QList<QWidget*> children;
        for (QWidget* part : {view->client(), view->sideWidget()}) {
            if (part != nullptr && part->isVisible())
                children.append(part);
        }
        return children;
    }
};

// Drawn scaled, the client's parent is the view that draws it.
class ClientAccessible : public QAccessibleWidget {
public:
    explicit ClientAccessible(QWidget* client) : QAccessibleWidget(client, QAccessible::Client) {}
    QAccessibleInterface* parent() const override {
        if (const QGraphicsProxyWidget* proxy = widget()->graphicsProxyWidget()) {
            if (proxy->scene() != nullptr && !proxy->scene()->views().isEmpty())
                return QAccessible::queryAccessibleInterface(proxy->scene()->views().first());
        }
        return QAccessibleWidget::parent();
    }
};

QAccessibleInterface* componentAccessible(const QString& className, QObject* object) {
    if (!object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    const QString name = object->objectName();
    if (name == QLatin1String("gauge") && dynamic_cast<Gauge*>(widget) != nullptr)
        return new GaugeAccessible(widget);
    if (name == QLatin1String("client") && className == QLatin1String("QWidget"))
        return new ClientAccessible(widget);
    if (name == QLatin1String("ScaledView") && dynamic_cast<ScaledView*>(widget) != nullptr)
        return new ScaledViewAccessible(widget);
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
