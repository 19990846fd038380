// SPDX-License-Identifier: GPL-3.0-or-later
#include "classfixture.h"

#include "journal.h"
#include "levels.h"
#include "promotion.h"
#include "resultsfile.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <random>

namespace {
const QStringList kNames = {
    u"Adèle"_qs, u"Bastien"_qs, u"Camille"_qs, u"Dylan"_qs,  u"Éloïse"_qs,  u"Farid"_qs,
    u"Gabin"_qs, u"Hugo"_qs,    u"Inès"_qs,    u"Jules"_qs,  u"Kenza"_qs,   u"Léa"_qs,
    u"Malo"_qs,  u"Nina"_qs,    u"Oscar"_qs,   u"Paola"_qs,  u"Quentin"_qs, u"Rose"_qs,
    u"Sacha"_qs, u"Théo"_qs,    u"Ugo"_qs,     u"Victor"_qs, u"Wassim"_qs,  u"Yanis"_qs,
    u"Zoé"_qs,   u"Anaïs"_qs,   u"Basile"_qs,  u"Chloé"_qs,  u"Diane"_qs,   u"Émile"_qs,
};

// A wrong answer such as pupils give: digits swapped, one unit or one ten off, or another.
int misreading(std::mt19937& random, int number) {
    const int tens = number / 10, units = number % 10;
    switch (random() % 4) {
    case 0:
        if (tens != units && units != 0)
            return units * 10 + tens;
        [[fallthrough]];
    case 1:
        return units < 9 ? number + 1 : number - 1;
    case 2:
        return tens > 1 ? number - 10 : number + 10;
    default: {
        // Never the number itself: the same number typed wrong would be a zero in front.
        const int offset = static_cast<int>(random() % 6) - 3;
        const int other = number + (offset >= 0 ? offset + 1 : offset) + (number > 3 ? 0 : 4);
        return other == number ? number + 1 : std::max(1, other);
    }
    }
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}
} // namespace

QString pupilName(int index, int classSize) {
    const QString name = kNames[index % kNames.size()];
    // Names serve as file names, so they must differ: in a class of 31, index 30 wraps to the
    // first name and gives "Adèle 31".
    return classSize <= kNames.size() ? name : name + u' ' + QString::number(index + 1);
}

void writeClassFolder(const QString& elevesFolder, const ClassShape& shape) {
    const QString dataFolder = elevesFolder + QStringLiteral("/KAZOU/");
    QDir().mkpath(dataFolder);
    QDir().mkpath(journalFolder(dataFolder));
    std::mt19937 random(shape.seed);
    const qint64 days = std::max<qint64>(shape.firstDay.daysTo(shape.lastDay), 1);
    for (int p = 0; p < shape.pupils; ++p) {
        const QString name = pupilName(p, shape.pupils);
        const double skill = (random() % 1000) / 1000.0;
        // Varied: every seventh pupil stopped three weeks before the end, every fifth has
        // no journal yet.
        const int series = shape.varied && p % 7 == 3 ? shape.series * 9 / 10 : shape.series;
        const bool journalled = !shape.varied || p % 5 != 4;
        int level = 1;
        QList<QByteArray> history = {"Tes r\xc3\xa9sultats :"};
        QByteArray journal = kJournalHeader.toByteArray() + '\n';
        journal.reserve(shape.series * shape.questionsPerSeries * 64);
        for (int s = 0; s < series; ++s) {
            const QDate day = shape.firstDay.addDays(days * s / std::max(shape.series, 1));
            const JournalStamp start = JournalStamp::fromDateTime(day, 9 + s % 7, 5, 0);
            // Past level 12, a series is played and written at 12, as the pupils' program does.
            level = std::min(level, kTopLevel);
            const LevelRow range = *levelRow(level);
            int score = 0;
            for (int q = 0; q < shape.questionsPerSeries; ++q) {
                JournalEntry entry;
                entry.series = start;
                entry.date = JournalStamp{start.seconds + q + 1};
                entry.level = level;
                entry.number =
                    range.mini + static_cast<int>(random() % (range.maxi - range.mini + 1));
                entry.right = (random() % 1000) / 1000.0 < 0.45 + 0.5 * skill - 0.04 * entry.level;
                const int answer = entry.right ? entry.number : misreading(random, entry.number);
                entry.answer = QByteArray::number(answer);
                entry.timeMs = 600 + static_cast<int>(random() % 2400) + (entry.right ? 0 : 800);
                score += entry.right ? 1 : 0;
                journal += journalLine(entry);
            }
            if (score == 0) // never recorded, as in the pupils' program
                continue;
            const Promotion promotion = promote(level, score);
            history.append(promotion.line.toUtf8());
            level = promotion.niveau;
        }
        const QByteArray results = recordedForm(level, history.mid(0, history.size() - 1),
                                                QString::fromUtf8(history.last()));
        writeFile(dataFolder + name, series > 0 ? results : newPlayerForm(u"1"_qs));
        if (journalled)
            writeFile(journalFolder(dataFolder) + name + QStringLiteral(".csv"), journal);
    }
}
