// SPDX-License-Identifier: GPL-3.0-or-later
#include "groupsview.h"

#include "backgroundread.h"
#include "errorguard.h"
#include "groupsprint.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace {
constexpr int kNameRole = Qt::UserRole;
}

GroupsView::GroupsView(QWidget* parent)
    : QWidget(parent), heading(new QLabel), groupList(new QListWidget),
      loader(new BackgroundRead(this)) {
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

bool GroupsView::loading() const {
    return loader->running();
}

void GroupsView::load(const QString& dataFolder, const Period& period) {
    pending = Request{dataFolder, period};
    if (!loading())
        start();
}

void GroupsView::start() {
    const Request request = *std::exchange(pending, std::nullopt);
    loader->start(
        [request](ReadProgress&) { return readSupportGroups(request.dataFolder, request.period); },
        [this, period = request.period](QList<SupportGroup> groups) {
            shown = std::move(groups);
            shownPeriod = period;
            showGroups();
            if (pending)
                start();
            else if (onLoaded)
                runGuarded(this, onLoaded);
        });
    heading->setText(QStringLiteral("Les groupes sont en lecture…"));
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
