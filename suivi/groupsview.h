// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "periods.h"
#include "supportgroups.h"

#include <QWidget>
#include <functional>
#include <optional>

class BackgroundRead;
class QLabel;
class QListWidget;

// "Les groupes": the support groups over the period, each with what to work on and its pupils,
// whose pages open from the list.
class GroupsView : public QWidget {
    Q_OBJECT

public:
    explicit GroupsView(QWidget* parent = nullptr);

    // The groups over the period, read off the GUI thread; a request made meanwhile is read next.
    void load(const QString& dataFolder, const Period& period);
    bool loading() const;
    const QList<SupportGroup>& groups() const { return shown; }
    const Period& period() const { return shownPeriod; }
    QListWidget* list() const { return groupList; }
    std::function<void(const QString&)> openPupil;
    std::function<void()> onLoaded; // the groups of the last period asked for are shown

private:
    struct Request {
        QString dataFolder;
        Period period;
    };
    void start();
    void showGroups();

    QLabel* heading;
    QListWidget* groupList;
    QList<SupportGroup> shown;
    Period shownPeriod;
    BackgroundRead* loader;
    std::optional<Request> pending;
};
