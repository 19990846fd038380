// SPDX-License-Identifier: GPL-3.0-or-later
#include "parentpages.h"

#include "charts.h"
#include "levels.h"
#include "paperflow.h"
#include "parallel.h"
#include "parentwording.h"
#include "periodtable.h"
#include "speedchart.h"
#include "teacherwords.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>

namespace {
constexpr double kNamePointSize = 20;
constexpr double kTextPointSize = 13;
constexpr double kChartMm = 110;
constexpr double kLeastChartMm = 60;
constexpr double kNoteMm = 40; // the teacher's word, written by hand
constexpr double kGapMm = 8;
constexpr double kPointsChartShare = 0.6; // of the width, the speed's chart beside it

// "Reconnaît vite … 29.": a sentence of its own on the page.
QString sentence(const QString& words) {
    // Only the first letter changes, so capitals further on are kept. Empty words would give a
    // lone full stop, which is why wording.sure is tested before it comes here.
    return words.left(1).toUpper() + words.mid(1) + u'.';
}

QStringList sentences(const ParentWording& wording) {
    QStringList lines;
    for (const QString& words :
         {wording.level, wording.period, wording.tooLittle, wording.sure, wording.practice}) {
        if (!words.isEmpty())
            lines.append(sentence(words));
    }
    for (const QString& confusion : wording.confusions)
        lines.append(sentence(confusion));
    return lines;
}

// A paragraph at the top of area in the given size; area then starts below it.
void paragraph(QPainter& painter, QRectF& area, const QString& text, double pointSize,
               bool bold = false) {
    QFont font = painter.font();
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    painter.save();
    painter.setFont(font);
    // Laid out once: the painted text gives its own bounds.
    QRectF used;
    painter.drawText(area, Qt::AlignLeft | Qt::TextWordWrap, text, &used);
    painter.restore();
    area.setTop(used.bottom() + mm(painter, 2.5));
}

// The teacher's word in its frame: plain text, as large as the frame lets it be.
void paintWord(QPainter& painter, const QRectF& room, const QString& word) {
    if (word.isEmpty())
        return;
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    QFont font = painter.font();
    double size = kTextPointSize;
    for (; size > kLeastPoints; size -= 0.5) {
        font.setPointSizeF(size);
        if (QFontMetricsF(font, painter.device()).boundingRect(room, flags, word).height() <=
            room.height())
            break;
    }
    // Nothing larger fits: the least size, which the frame was made tall enough for.
    font.setPointSizeF(size);
    painter.save();
    painter.setFont(font);
    painter.setClipRect(room);
    painter.drawText(room, flags, word);
    painter.restore();
}

const QString kNoteTitle = QStringLiteral("Mot de l'enseignant :");

// The teacher's frame: room to write by hand, taller when her typed word needs it in the least
// size.
double noteHeight(const QPainter& painter, double width, const QString& word) {
    const double inner = width - 2 * mm(painter, 3);
    QFont title = painter.font();
    title.setPointSizeF(kTextPointSize * 0.8);
    title.setBold(true);
    QFont least = painter.font();
    least.setPointSizeF(kLeastPoints);
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    const QRectF room(0, 0, inner, 1e6);
    const double needed =
        mm(painter, 2 + 2.5 + 2) +
        QFontMetricsF(title, painter.device()).boundingRect(room, flags, kNoteTitle).height() +
        (word.isEmpty()
             ? 0
             : QFontMetricsF(least, painter.device()).boundingRect(room, flags, word).height());
    return std::max(mm(painter, kNoteMm), needed);
}

void paintParentPage(QPainter& painter, QRectF area, const PupilDetail& detail) {
    const ParentWording wording = parentWording(detail);
    paragraph(painter, area, detail.name, kNamePointSize, true);
    paragraph(painter, area,
              QStringLiteral("Ce que montrent les séries jouées avec Constellation, le jeu où "
                             "l'on reconnaît des quantités d'un coup d'œil."),
              kTextPointSize * 0.8);
    area.setTop(area.top() + mm(painter, kGapMm) / 2);
    for (const QString& line : sentences(wording))
        paragraph(painter, area, QStringLiteral("•  ") + line, kTextPointSize);
    area.setTop(area.top() + mm(painter, kGapMm));
    // The points' chart, and beside it the speed's when the journal gives one.
    const double gap = mm(painter, kGapMm);
    const bool speed = !detail.speed.isEmpty();
    QRectF left = area;
    if (speed)
        left.setWidth(area.width() * kPointsChartShare);
    const QRectF right(left.right() + gap / 2, area.top(), area.right() - left.right() - gap / 2,
                       0);
    paragraph(painter, left,
              QStringLiteral("Les points de chaque série (à partir de %1 points, l'élève passe au "
                             "niveau suivant) :")
                  .arg(kPromotionScore),
              kTextPointSize * 0.8);
    // The teacher's frame and the advice keep their room at the foot of the page.
    const QString& advice = wording.advice;
    QFont adviceFont = painter.font();
    adviceFont.setPointSizeF(kTextPointSize);
    const double adviceHeight = advice.isEmpty() ? 0
                                                 : QFontMetricsF(adviceFont, painter.device())
                                                       .boundingRect(area, Qt::TextWordWrap, advice)
                                                       .height();
    // Never past the page's foot: a word of many more lines is clipped by its frame.
    const double noteTall =
        std::min(noteHeight(painter, area.width(), detail.teacherWord),
                 std::max(mm(painter, kNoteMm),
                          left.height() - mm(painter, kLeastChartMm) - 2 * gap - adviceHeight));
    const double foot = noteTall + mm(painter, kGapMm) + adviceHeight;
    const double chartHeight =
        std::clamp(left.height() - foot - gap, mm(painter, kLeastChartMm), mm(painter, kChartMm));
    paintSeriesChart(painter, QRectF(left.topLeft(), QSizeF(left.width(), chartHeight)), detail);
    if (speed) {
        QFont speedFont = painter.font();
        speedFont.setPointSizeF(kTextPointSize * 0.8);
        painter.save();
        painter.setFont(speedFont);
        QRectF column(right.topLeft(), QSizeF(right.width(), left.bottom() - right.top()));
        const double text = speedPartHeight(painter, column.width(), detail.speed, {}, 0, false);
        column.setHeight(left.top() - right.top() + chartHeight);
        paintSpeedPart(painter, column, detail.speed, {}, column.height() - text, false);
        painter.restore();
    }
    area.setTop(left.top() + chartHeight + gap);
    const QRectF note(area.topLeft(), QSizeF(area.width(), noteTall));
    painter.save();
    painter.setPen(QPen(Qt::black, mm(painter, 0.4)));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(note);
    painter.restore();
    QRectF noteTitle = note.adjusted(mm(painter, 3), mm(painter, 2), -mm(painter, 3), 0);
    paragraph(painter, noteTitle, kNoteTitle, kTextPointSize * 0.8, true);
    paintWord(painter,
              noteTitle.adjusted(0, 0, 0, note.bottom() - mm(painter, 2) - noteTitle.bottom()),
              detail.teacherWord);
    area.setTop(note.bottom() + mm(painter, kGapMm) / 2);
    if (!advice.isEmpty())
        paragraph(painter, area, advice, kTextPointSize);
}
} // namespace

QList<PupilDetail> parentPupils(const QString& dataFolder, const QList<PupilRow>& rows,
                                const Period& period) {
    QList<PupilDetail> pupils(rows.size());
    // Each thread writes its pupils through this pointer: no list is detached on a thread.
    PupilDetail* const pupil = pupils.data();
    forEachOnThreads(rows.size(), [&](qsizetype i) {
        // Over the whole time, the rows are as the class table read them: not read again.
        if (rows[i].fileName.isEmpty())
            pupil[i].name = rows[i].name;
        else if (period.whole())
            pupil[i] = pupilDetail(dataFolder, rows[i]);
        else
            pupil[i] = pupilDetailIn(dataFolder, rows[i].fileName, period);
    });
    const QHash<QString, QString> words = readLastWords(teacherWordsPath(dataFolder));
    for (PupilDetail& detail : pupils)
        detail.teacherWord = words.value(detail.name);
    sortByName(pupils);
    return pupils;
}

QStringList printParentPages(QPagedPaintDevice& device, const QList<PupilDetail>& pupils,
                             const PaperHeading& heading) {
    QStringList leftOut;
    QList<const PupilDetail*> played;
    for (const PupilDetail& pupil : pupils) {
        if (hasPlayed(pupil))
            played.append(&pupil);
        else
            leftOut.append(pupil.name);
    }
    PaperFlow flow(device, QPageLayout::Portrait);
    if (!flow.active())
        return leftOut;
    for (const PupilDetail* pupil : played) {
        flow.add({flow.pageHeight(),
                  [pupil](QPainter& on, const QRectF& area) { paintParentPage(on, area, *pupil); },
                  false, true});
    }
    flow.print(heading);
    return leftOut;
}

QString leftOutNote(const QStringList& names) {
    if (names.isEmpty())
        return {};
    return QStringLiteral("Pas de page pour les parents de : %1 (aucune série lisible).")
        .arg(names.join(QStringLiteral(", ")));
}
