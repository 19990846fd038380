// SPDX-License-Identifier: GPL-3.0-or-later
#include "groupsview.h"

#include "backgroundread.h"
#include "errorguard.h"
#include "groupsprint.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace {
// Holds the pupil's name on the rows that open a page; the other rows have no such data.
constexpr int kNameRole = Qt::UserRole;
}

// Each choice in the box carries its number of days as item data, which days() reads back. The box
// is filled before its signal is connected, so adding the first item, which changes the current
// index, starts no read.
GroupsView::GroupsView(QWidget* parent)
    : QWidget(parent), span(new QComboBox), heading(new QLabel), groupList(new QListWidget),
      loader(new BackgroundRead(this)) {
    span->addItem(QStringLiteral("Sur les deux dernières semaines de jeu"), kGroupDays);
    span->addItem(QStringLiteral("Sur toute la période choisie (quatre semaines de jeu au plus)"),
                  kAdviceDays);
    span->setAccessibleName(QStringLiteral("Séries comptées"));
    // Plain text, so that no part of the heading is taken for markup.
    heading->setTextFormat(Qt::PlainText);
    heading->setWordWrap(true);
    groupList->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    auto* choice = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("Séries &comptées :"));
    label->setBuddy(span);
    choice->addWidget(label);
    choice->addWidget(span);
    choice->addStretch(1);
    layout->addLayout(choice);
    layout->addWidget(heading);
    layout->addWidget(groupList, 1);
    connect(span, &QComboBox::currentIndexChanged, this, [this] {
        // Before the first load() there is no folder to read again; the choice is simply picked up
        // by days() later.
        if (!lastFolder.isEmpty())
            load(lastFolder, lastPeriod);
    });
    connect(groupList, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        const QString name = item ? item->data(kNameRole).toString() : QString();
        // Titles and notes can be activated too, but they carry no name and open nothing.
        if (openPupil && !name.isEmpty())
            openPupil(name);
    });
}

bool GroupsView::loading() const {
    return loader->running();
}

int GroupsView::days() const {
    return span->currentData().toInt();
}

// Keeps only the latest request. If A is being read when B and then C are asked for, C replaces B:
// once A is read, it is shown, C starts, and onLoaded waits for C.
void GroupsView::load(const QString& dataFolder, const Period& period) {
    lastFolder = dataFolder;
    lastPeriod = period;
    pending = Request{dataFolder, period, days()};
    if (!loading())
        start();
}

void GroupsView::start() {
    // Requires a pending request. Taking it out leaves pending empty, so a value found there at
    // the end of the read can only be a newer request.
    const Request request = *std::exchange(pending, std::nullopt);
    loader->start(
        [request](ReadProgress&) {
            return readClassGroups(request.dataFolder, request.period, request.days);
        },
        [this, period = request.period](ClassGroups groups) {
            // The period is the one captured with this request, since lastPeriod may already
            // belong to a newer one.
            shown = std::move(groups);
            shownPeriod = period;
            showGroups();
            if (pending)
                start();
            else if (onLoaded)
                runGuarded(this, onLoaded);
        });
    // Only the heading changes for now; the previous list stays until showGroups() clears it.
    heading->setText(QStringLiteral("Les groupes sont en lecture…"));
}

// The list given as parent appends the item at once and owns it. A row without a pupil is enabled
// but not selectable, while a pupil's row keeps the default flags and stores the name to open.
void GroupsView::addItem(const QString& text, bool bold, const QString& pupil) {
    auto* item = new QListWidgetItem(text, groupList);
    if (bold) {
        QFont font = groupList->font();
        font.setBold(true);
        item->setFont(font);
    }
    if (pupil.isEmpty())
        item->setFlags(Qt::ItemIsEnabled);
    else
        item->setData(kNameRole, pupil);
}

void GroupsView::showGroups() {
    groupList->clear();
    const QString over = shownPeriod.whole() ? QString() : u' ' + shownPeriod.text();
    // Each arg() fills the lowest-numbered marker left, not the next one in the sentence: kOneIn
    // comes last because its marker is %6, although it is read before %4 and %5.
    heading->setText(
        shown.groups.isEmpty()
            ? kNoGroups
            : QStringLiteral("Les groupes pour la prochaine séance, sur les réponses récentes de "
                             "chaque élève à son niveau%1 : un élève y est quand au moins %2 de "
                             "ses réponses montrent cette erreur, et au moins une sur %3 (sur %6 "
                             "pour les quantités déjà passées) ; %4 "
                             "élèves au plus par groupe, les plus en besoin d'abord ; un élève "
                             "est dans ses %5 groupes les plus utiles au plus. Entrée sur un "
                             "nom : sa page.")
                  .arg(over)
                  .arg(kLeastTimes)
                  .arg(kKindOneIn)
                  .arg(kGroupSize)
                  .arg(kMostGroupsEach)
                  .arg(kOneIn));
    for (const SupportGroup& group : shown.groups) {
        addItem(groupTitle(group), true);
        addItem(lessonText(group));
        addItem(QStringLiteral("À travailler : ") + groupWork(group));
        const QStringList lines = groupLines(group.members);
        // Line i belongs to member i; the name is taken from the member, as the line also holds
        // the evidence.
        for (qsizetype i = 0; i < lines.size(); ++i)
            addItem(QStringLiteral("    ") + lines[i], false, group.members[i].name);
        if (group.alsoConcerned.isEmpty())
            continue;
        addItem(alsoConcernedText(group));
        const QStringList others = groupLines(group.alsoConcerned);
        for (qsizetype i = 0; i < others.size(); ++i)
            addItem(QStringLiteral("    ") + others[i], false, group.alsoConcerned[i].name);
    }
    // The title also appears when there is only a problem with the notes to tell, so that the
    // message has its context.
    if (!shown.earlier.isEmpty() || !shown.notesProblem.isEmpty())
        addItem(QStringLiteral("Les groupes notés avant : la part de bonnes réponses de leurs "
                               "élèves à leurs quantités, les deux semaines avant et depuis"),
                true);
    if (!shown.notesProblem.isEmpty())
        addItem(shown.notesProblem);
    for (const GroupOutcome& outcome : shown.earlier)
        addItem(noteText(outcome.note) + QStringLiteral(" : ") + outcomeText(outcome));
    // Puts the current row on the first selectable one, hence the first pupil, past the group's
    // title and lesson lines. With no pupil listed, no row is chosen.
    for (int row = 0; row < groupList->count(); ++row) {
        if (groupList->item(row)->flags() & Qt::ItemIsSelectable) {
            groupList->setCurrentRow(row);
            break;
        }
    }
}
