// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "periods.h"

#include <QDate>
#include <QWidget>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;

// The period every view is computed on: the whole time, this week, this month, since the
// school year began, or between two days; and, to compare, an earlier period of two days.
class PeriodSelector : public QWidget {
    Q_OBJECT

public:
    explicit PeriodSelector(const QDate& today, QWidget* parent = nullptr);

    // A period whose days are the wrong way round is said under the dates and left aside: the
    // figures stay those of the last period shown.
    Period period() const;
    std::optional<Period> comparedWith() const; // none unless "Comparer deux périodes"
    QString warning() const;                    // empty unless a period is reversed

    void choose(PeriodChoice choice);
    void setDays(const Period& period); // "entre deux dates"
    void compareWith(const std::optional<Period>& earlier);

    std::function<void()> onChanged;

private:
    void changed();
    Period chosenPeriod() const;
    std::optional<Period> chosenEarlier() const;

    QDate today;
    QComboBox* choices;
    QDateEdit* from;
    QDateEdit* to;
    QCheckBox* compare;
    QDateEdit* earlierFrom;
    QDateEdit* earlierTo;
    QLabel* reversedNote;
    Period shown;
    std::optional<Period> shownEarlier;
    bool quiet = false;
};
