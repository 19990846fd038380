// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Writes an Eleves folder of made-up pupils, with results files and journals as the pupils'
// program writes them: for the benchmarks and the screenshots of the teachers' program.

#include <QDate>
#include <QString>
#include <QStringList>

struct ClassShape {
    int pupils = 30;
    int series = 300;            // per pupil, over the school year
    int questionsPerSeries = 60; // 300 x 60 = 18,000 journal lines
    QDate firstDay = QDate(2025, 9, 1);
    QDate lastDay = QDate(2026, 6, 30);
    unsigned seed = 1;
    // Pupils who stopped early or never played since the journal came, for pictures of the
    // program; off for benchmarks, where every pupil has the same amount.
    bool varied = false;
};

// The first names of the made-up class; a larger class numbers them.
QString pupilName(int index, int classSize);

void writeClassFolder(const QString& elevesFolder, const ClassShape& shape);
