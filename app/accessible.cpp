// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessible.h"

#include "gauge.h"
#include "scaledview.h"

#include <QAccessibleWidget>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QListWidget>

namespace {
// Where the widget stands on the screen, at the size drawn: in full screen the client is drawn
// scaled, and only its widgets' corners mapped to the screen tell how large they show.
QRect onScreen(const QWidget* widget) {
    const QPoint topLeft = widget->mapToGlobal(QPoint(0, 0));
    const QPoint bottomRight = widget->mapToGlobal(QPoint(widget->width(), widget->height()));
    return QRect(topLeft, bottomRight - QPoint(1, 1));
}

// Qt's own interface of a widget of the client, its rectangle the one drawn. Qt's interfaces
// give a widget's own size however it is drawn; theirs are not public, so each is taken as Qt
// made it and asked for everything else.
class DrawnAccessible : public QAccessibleInterface {
public:
    explicit DrawnAccessible(QAccessibleInterface* own) : own(own) {}

    bool isValid() const override { return own->isValid(); }
    QObject* object() const override { return own->object(); }
    QWindow* window() const override { return own->window(); }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override {
        return own->relations(match);
    }
    QAccessibleInterface* focusChild() const override { return own->focusChild(); }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i) {
            QAccessibleInterface* part = child(i);
            if (part != nullptr && part->rect().contains(x, y))
                return part;
        }
        return nullptr;
    }
    QAccessibleInterface* parent() const override { return own->parent(); }
    QAccessibleInterface* child(int index) const override { return own->child(index); }
    int childCount() const override { return own->childCount(); }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return own->indexOfChild(child);
    }
    QString text(QAccessible::Text kind) const override { return own->text(kind); }
    void setText(QAccessible::Text kind, const QString& text) override { own->setText(kind, text); }
    QRect rect() const override {
        const QRect drawn = own->rect();
        const auto* widget = qobject_cast<const QWidget*>(object());
        return drawn.isEmpty() || widget == nullptr ? drawn : onScreen(widget);
    }
    QAccessible::Role role() const override { return own->role(); }
    QAccessible::State state() const override { return own->state(); }
    QColor foregroundColor() const override { return own->foregroundColor(); }
    QColor backgroundColor() const override { return own->backgroundColor(); }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return own->interface_cast(type);
    }

private:
    QAccessibleInterface* own;
};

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
    QRect rect() const override { return widget()->isVisible() ? onScreen(widget()) : QRect(); }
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

// Whether the widget lies in the client area, which full screen draws scaled.
bool inClient(const QWidget* widget) {
    for (const QWidget* above = widget->parentWidget(); above != nullptr;
         above = above->parentWidget()) {
        if (above->objectName() == QLatin1String("client"))
            return true;
    }
    return false;
}

// Set while Qt makes its own interface for a widget of the client.
bool askingQt = false;

QAccessibleInterface* componentAccessible(const QString& className, QObject* object) {
    if (!object->isWidgetType() || askingQt)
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
    if (!inClient(widget))
        return nullptr;
    // Qt keeps the interface it makes for the widget, which is then this one's alone.
    askingQt = true;
    QAccessibleInterface* own = QAccessible::queryAccessibleInterface(object);
    askingQt = false;
    return own != nullptr ? new DrawnAccessible(own) : nullptr;
}
} // namespace

void installAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(componentAccessible);
        return true;
    }();
    (void)installed;
}
