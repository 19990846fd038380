// SPDX-License-Identifier: GPL-3.0-or-later
#include "groupsview.h"

#include "errorguard.h"
#include "groupsprint.h"

#include <QLabel>
#include <QListWidget>
#include <QThread>
#include <QVBoxLayout>

namespace {
constexpr int kNameRole = Qt::UserRole;
}

struct GroupsView::Loader {
    Request request;
    QList<SupportGroup> groups;
    std::unique_ptr<QThread> thread;
};

GroupsView::GroupsView(QWidget* parent)
    : QWidget(parent), heading(new QLabel), groupList(new QListWidget) {
    heading->setTextFormat(Qt::PlainText);
    heading->setWordWrap(true);
    groupList->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(groupList, 1);
    connect(groupList, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        const QString name = item ? item->data(kNameRole).toString() : QString();
        if (openPupil && !name.isEmpty())
            openPupil(name);
    });
}

GroupsView::~GroupsView() {
    if (loader)
        loader->thread->wait();
}

void GroupsView::load(const QString& dataFolder, const Period& period) {
    pending = Request{dataFolder, period};
    if (!loader)
        start();
}

void GroupsView::start() {
    loader = std::make_unique<Loader>();
    loader->request = *std::exchange(pending, std::nullopt);
    Loader* work = loader.get();
    loader->thread.reset(QThread::create([work] {
        work->groups = readSupportGroups(work->request.dataFolder, work->request.period);
    }));
    connect(loader->thread.get(), &QThread::finished, this, &GroupsView::finish);
    heading->setText(QStringLiteral("Les groupes sont en lecture…"));
    loader->thread->start();
}

void GroupsView::finish() {
    loader->thread->wait();
    shown = std::move(loader->groups);
    shownPeriod = loader->request.period;
    loader.reset();
    showGroups();
    if (pending)
        start();
    else if (onLoaded)
        runGuarded(this, onLoaded);
}

void GroupsView::showGroups() {
    groupList->clear();
    heading->setText(shown.isEmpty()
                         ? kNoGroups
                         : QStringLiteral("Les groupes pour les prochaines séances, %1 : un élève "
                                          "y est quand cette erreur lui est habituelle (au moins "
                                          "%2 fois, et au moins une fois sur %3). Entrée sur un "
                                          "nom : sa page.")
                               .arg(shownPeriod.whole() ? QStringLiteral("sur toute la période")
                                                        : shownPeriod.text())
                               .arg(kLeastTimes)
                               .arg(kOneIn));
    QFont bold = groupList->font();
    bold.setBold(true);
    for (const SupportGroup& group : shown) {
        auto* title = new QListWidgetItem(groupTitle(group), groupList);
        title->setFont(bold);
        title->setFlags(Qt::ItemIsEnabled);
        auto* work =
            new QListWidgetItem(QStringLiteral("À travailler : ") + groupWork(group), groupList);
        work->setFlags(Qt::ItemIsEnabled);
        const QStringList lines = groupLines(group);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            auto* item = new QListWidgetItem(QStringLiteral("    ") + lines[i], groupList);
            item->setData(kNameRole, group.members[i].name);
        }
    }
    for (int row = 0; row < groupList->count(); ++row) {
        if (groupList->item(row)->flags() & Qt::ItemIsSelectable) {
            groupList->setCurrentRow(row);
            break;
        }
    }
}
