// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "classgroups.h"
#include "periods.h"
#include "supportgroups.h"

#include <QWidget>
#include <functional>
#include <optional>

class BackgroundRead;
class QComboBox;
class QLabel;
class QListWidget;

// "Les groupes": tomorrow's groups on the last two weeks of play (or the whole period, one choice
// away), each with its quantities, what to work on and its pupils, whose pages open from the
// list; then how the groups noted before did.
class GroupsView : public QWidget {
    Q_OBJECT

public:
    explicit GroupsView(QWidget* parent = nullptr);

    // The groups over the period, read off the GUI thread; a request made meanwhile is read next.
    void load(const QString& dataFolder, const Period& period);
    bool loading() const;
    const QList<SupportGroup>& groups() const { return shown.groups; }
    const ClassGroups& classGroups() const { return shown; }
    // The days of play the groups are judged on, as chosen.
    int days() const;
    QComboBox* spanChoice() const { return span; }
    const Period& period() const { return shownPeriod; }
    QListWidget* list() const { return groupList; }
    std::function<void(const QString&)> openPupil;
    std::function<void()> onLoaded; // the groups of the last period asked for are shown

private:
    struct Request {
        QString dataFolder;
        Period period;
        int days = kGroupDays;
    };
    void start();
    void showGroups();

    void addItem(const QString& text, bool bold = false, const QString& pupil = {});

    QComboBox* span;
    QLabel* heading;
    QListWidget* groupList;
    ClassGroups shown;
    QString lastFolder; // the last asked for, read again when the span changes
    Period lastPeriod;
    Period shownPeriod;
    BackgroundRead* loader;
    std::optional<Request> pending;
};
