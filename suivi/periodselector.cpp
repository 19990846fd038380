// SPDX-License-Identifier: GPL-3.0-or-later
#include "periodselector.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>

namespace {
// Holds a row of widgets from which a period, and optionally an earlier one to compare with, is
// chosen. Each edit ends in changed(), the one place that accepts the choice into shown and
// shownEarlier and then calls onChanged. The setters only move the widgets, with quiet raised
// while two days change, so that listeners hear of one change and not of a half-set period.
// Readers get the accepted values, which can differ from the widgets while a period is reversed.
constexpr int kBetweenDays = 4; // the combo's last entry, after the four choices

QDateEdit* dayEdit(const QDate& day) {
    auto* edit = new QDateEdit(day);
    edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edit->setCalendarPopup(true);
    return edit;
}
} // namespace

// With 15 March as the day, the dates start at 8 to 15 March and the earlier ones at 1 to 7 March,
// so the two periods touch without sharing a day.
PeriodSelector::PeriodSelector(const QDate& day, QWidget* parent)
    : QWidget(parent), today(day), choices(new QComboBox), from(dayEdit(day.addDays(-7))),
      to(dayEdit(day)), compare(new QCheckBox(QStringLiteral("Comparer deux périodes"))),
      earlierFrom(dayEdit(day.addDays(-14))), earlierTo(dayEdit(day.addDays(-8))),
      reversedNote(new QLabel) {
    // The entries follow the order of PeriodChoice, since the index is cast to it and back; a
    // choice added here also moves kBetweenDays.
    choices->addItems({QStringLiteral("Toute la période"), QStringLiteral("cette semaine"),
                       QStringLiteral("ce mois"), QStringLiteral("depuis la rentrée"),
                       QStringLiteral("entre deux dates")});
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Période :")));
    layout->addWidget(choices);
    layout->addWidget(from);
    layout->addWidget(to);
    layout->addSpacing(12);
    layout->addWidget(compare);
    layout->addWidget(new QLabel(QStringLiteral("avant :")));
    layout->addWidget(earlierFrom);
    layout->addWidget(earlierTo);
    reversedNote->setTextFormat(Qt::PlainText);
    reversedNote->setStyleSheet(QStringLiteral("color: #b00020; font-weight: bold"));
    reversedNote->hide();
    layout->addWidget(reversedNote);
    setFocusProxy(choices);
    choices->setToolTip(QStringLiteral("Les séries sans date (jouées avant le journal) ne "
                                       "comptent que dans « Toute la période »."));
    // Connected after the entries are added, so that filling the combo does not call changed() on
    // a half-built row.
    connect(choices, &QComboBox::currentIndexChanged, this, &PeriodSelector::changed);
    for (QDateEdit* edit : {from, to, earlierFrom, earlierTo})
        connect(edit, &QDateEdit::dateChanged, this, &PeriodSelector::changed);
    connect(compare, &QCheckBox::toggled, this, &PeriodSelector::changed);
    // Sets the first visibility and the first accepted period; onChanged is still empty, so nobody
    // is called.
    changed();
}

Period PeriodSelector::chosenPeriod() const {
    if (choices->currentIndex() == kBetweenDays)
        return {from->date(), to->date()};
    return periodOf(static_cast<PeriodChoice>(choices->currentIndex()), today);
}

std::optional<Period> PeriodSelector::chosenEarlier() const {
    if (!compare->isChecked())
        return std::nullopt;
    return Period{earlierFrom->date(), earlierTo->date()};
}

Period PeriodSelector::period() const {
    return shown;
}

std::optional<Period> PeriodSelector::comparedWith() const {
    return shownEarlier;
}

QString PeriodSelector::warning() const {
    // isHidden() tells whether the note itself was hidden, so the warning can be read even before
    // the window is shown.
    return reversedNote->isHidden() ? QString() : reversedNote->text();
}

void PeriodSelector::choose(PeriodChoice choice) {
    choices->setCurrentIndex(static_cast<int>(choice));
}

void PeriodSelector::setDays(const Period& days) {
    quiet = true;
    // A date edit cannot stand empty, so an open start becomes 1 January 2000 and an open end
    // today.
    from->setDate(days.from.isNull() ? QDate(2000, 1, 1) : days.from);
    to->setDate(days.to.isNull() ? today : days.to);
    quiet = false;
    // Setting the index it already has emits no signal, so changed() is then called by hand;
    // either way it runs exactly once unmuted.
    if (choices->currentIndex() == kBetweenDays)
        changed();
    else
        choices->setCurrentIndex(kBetweenDays);
}

void PeriodSelector::compareWith(const std::optional<Period>& earlier) {
    quiet = true;
    if (earlier) {
        earlierFrom->setDate(earlier->from.isNull() ? QDate(2000, 1, 1) : earlier->from);
        earlierTo->setDate(earlier->to.isNull() ? today : earlier->to);
    }
    quiet = false;
    // Same rule for the box: toggled fires only on a real change. Without an earlier period the
    // days stay as they were and the box is unticked.
    if (compare->isChecked() == earlier.has_value())
        changed();
    else
        compare->setChecked(earlier.has_value());
}

void PeriodSelector::changed() {
    const bool between = choices->currentIndex() == kBetweenDays;
    from->setVisible(between);
    to->setVisible(between);
    earlierFrom->setEnabled(compare->isChecked());
    earlierTo->setEnabled(compare->isChecked());
    // While setDays or compareWith changes both days, only the last step counts.
    if (quiet)
        return;
    const Period chosen = chosenPeriod();
    const std::optional<Period> earlier = chosenEarlier();
    // The main period is looked at first, so when both are reversed only that one is named.
    const Period* reversed = chosen.reversed()                ? &chosen
                             : earlier && earlier->reversed() ? &*earlier
                                                              : nullptr;
    reversedNote->setVisible(reversed);
    if (reversed) {
        const QString text = reversedText(*reversed);
        reversedNote->setText(text.left(1).toUpper() + text.mid(1) + u'.');
        // Leaves before shown is touched, and without calling onChanged.
        return;
    }
    shown = chosen;
    shownEarlier = earlier;
    if (onChanged)
        onChanged();
}
