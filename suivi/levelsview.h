// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "levelstats.h"

#include <QWidget>

class QPlainTextEdit;

// "Les niveaux": a bar per level for the pupils standing at it, the median number of series
// the class needed to pass it, and the pupils who are stuck.
class LevelsView : public QWidget {
    Q_OBJECT

public:
    explicit LevelsView(QWidget* parent = nullptr);
    void setRows(const QList<PupilRow>& rows);
    const LevelStats& stats() const { return shown; }
    QString blockedList() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    LevelStats shown;
    QPlainTextEdit* blocked; // scrolls: a school may hold hundreds of them
};
