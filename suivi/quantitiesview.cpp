// SPDX-License-Identifier: GPL-3.0-or-later
#include "quantitiesview.h"

#include "backgroundread.h"
#include "charts.h"
#include "classgrid.h"
#include "classrows.h"
#include "errorguard.h"
#include "speedchart.h"
#include "wording.h"

#include <QHBoxLayout>
#include <QHelpEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <cmath>

namespace {
// Shows the class's quantities on screen: a grid to click or walk with the arrow keys, the pupils
// who misread the chosen quantity, the confusions and the speed. A load is read or counted by a
// background job, whose result comes back as one value and replaces the view's figures. The grid
// only holds pointers to those figures, so it is given them again after each change. The pupils'
// answers are kept between loads, so another period of the same folder is counted without reading
// the journals again. Choosing a cell refills the list, and activating a pupil there calls the
// opener with the name.
constexpr int kGridSide = 10;
constexpr int kPollMs = 50;
// The name is kept apart from the row's text, which also holds counts and misreadings and could
// not be turned back into a name.
constexpr int kNameRole = Qt::UserRole;
constexpr int kSpeedPanelHeight = 230;

const QString kOthersLine = QStringLiteral("——— se sont aussi trompés une fois ou plus ———");

// The cases go from the most to the least serious, and the order matters: the others are announced
// as the only ones mistaken just when nobody reads the quantity badly.
QString groupTitle(const QuantityGroup& group, int quantity) {
    if (quantity == 0)
        return QStringLiteral("0 n'est jamais présenté.");
    if (!group.readingBadly.isEmpty())
        return QStringLiteral("Élèves qui lisent mal %1 (Entrée : sa page)").arg(quantity);
    if (!group.others.isEmpty())
        return QStringLiteral("Personne ne lit mal %1 ; se sont trompés (Entrée : sa page) :")
            .arg(quantity);
    return QStringLiteral("Personne ne s'est trompé sur %1.").arg(quantity);
}

QString pupilLine(const PupilQuantities& pupil, int quantity) {
    const int right = pupil.grid[quantity].right;
    const int answered = pupil.grid[quantity].answered;
    // In one pass: a name holding "%2" stays as it is.
    const QString line =
        QStringLiteral("%1 : %2 sur %3 (%4)")
            .arg(pupil.name, countText(right, QStringLiteral("juste"), QStringLiteral("justes")),
                 QString::number(answered), percentText(right, answered));
    // The misreadings follow the score only when there are some, so a line never ends on a lone
    // semicolon.
    const QString misread = misreadingsText(pupil.confusionsOf(quantity));
    return misread.isEmpty() ? line : line + QStringLiteral(" ; ") + misread;
}
} // namespace

ShareLegend::ShareLegend(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize ShareLegend::sizeHint() const {
    return {400, heightForWidth(400)};
}

bool ShareLegend::hasHeightForWidth() const {
    return true;
}

// Measuring text needs a painter, and none is open on the widget while a layout asks, so a
// one-pixel image serves. It does not take over the widget's font by itself, hence setFont. The 4
// extra pixels are the margins of 2 above and below that paintEvent leaves.
int ShareLegend::heightForWidth(int width) const {
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter painter(&scratch);
    painter.setFont(font());
    return static_cast<int>(std::ceil(shareLegendHeight(painter, width))) + 4;
}

void ShareLegend::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintShareLegend(painter, QRectF(rect()).adjusted(0, 2, 0, -2));
}

SpeedPanel::SpeedPanel(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    setMinimumHeight(kSpeedPanelHeight);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// An empty trend hides the whole panel, which leaves its room to the list of pupils.
void SpeedPanel::setTrend(SpeedTrend shown) {
    speed = std::move(shown);
    setVisible(!speed.isEmpty());
    update();
}

void SpeedPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The chart may take up to 0.6 of the area: in a panel 230 high, the area is 226 and the chart
    // 135.6 at most, the sentences sharing the rest.
    QRectF area = QRectF(rect()).adjusted(4, 2, -4, -2);
    paintSpeedPart(painter, area, speed, QStringLiteral("la classe "), area.height() * 0.6);
}

QuantityGridWidget::QuantityGridWidget(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(400, 400);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

// Both pointers are kept, not copied from: the figures must outlive the grid's use of them, and
// this must be called again when they are replaced. A null earlier period means no comparison.
void QuantityGridWidget::setQuantities(const ClassQuantities* shown,
                                       const ClassQuantities* earlier) {
    now = shown;
    before = earlier;
    update();
}

// Clamping lets the arrow keys pass any sum: Up from 3 asks for -7 and lands on 0, and Down from
// the last row lands on the last quantity. It moves the frame only and does not call onChosen.
void QuantityGridWidget::setCurrent(int quantity) {
    chosen = std::clamp(quantity, 0, kQuantities - 1);
    update();
}

QRectF QuantityGridWidget::cellRect(int quantity) const {
    const double side = std::min(width(), height()) / double(kGridSide);
    return {(quantity % kGridSide) * side, (quantity / kGridSide) * side, side, side};
}

// The inverse of cellRect: with cells 40 wide, the point (290, 170) falls in column 7 of row 4,
// hence 47. Outside the square, which may fill only part of the widget, the result is -1. Negative
// coordinates are tested on their own because the cast would round -0.5 to column 0.
int QuantityGridWidget::cellAt(const QPointF& point) const {
    const double side = std::min(width(), height()) / double(kGridSide);
    const int column = static_cast<int>(point.x() / side);
    const int row = static_cast<int>(point.y() / side);
    if (point.x() < 0 || point.y() < 0 || column >= kGridSide || row >= kGridSide)
        return -1;
    return row * kGridSide + column;
}

QString QuantityGridWidget::toolTip(int quantity) const {
    if (!now)
        return {};
    QString text = quantityToolTip(*now, quantity);
    // With an earlier period, the text also gives the change in words and both shares, the earlier
    // one first.
    if (before) {
        const ClassQuantity& earlier = before->cells[quantity];
        const ClassQuantity& later = now->cells[quantity];
        text += QStringLiteral(" ; %1 qu'avant (%2 → %3)")
                    .arg(shareChangeText(shareChange(earlier, later)),
                         percentText(earlier.right, earlier.answered),
                         percentText(later.right, later.answered));
    }
    return text;
}

void QuantityGridWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(width(), height());
    if (now)
        paintClassGrid(painter, QRectF(0, 0, side, side), *now, before);
    painter.setPen(QPen(hasFocus() ? palette().highlight().color() : Qt::darkGray, 3));
    painter.setBrush(Qt::NoBrush);
    // The pen is 3 wide, so an inset of half of it keeps the whole frame inside the cell.
    painter.drawRect(cellRect(chosen).adjusted(1.5, 1.5, -1.5, -1.5));
}

void QuantityGridWidget::mousePressEvent(QMouseEvent* event) {
    const int quantity = cellAt(event->position());
    if (quantity < 0)
        return;
    setCurrent(quantity);
    if (onChosen)
        runGuarded(this, [&] { onChosen(quantity); });
}

// Arrows move the frame without calling onChosen, so the list of pupils keeps the former quantity
// until Enter. Left and Right run on through the rows: Left from 10 goes to 9, at the end of the
// row above.
void QuantityGridWidget::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Left:
        setCurrent(chosen - 1);
        break;
    case Qt::Key_Right:
        setCurrent(chosen + 1);
        break;
    case Qt::Key_Up:
        setCurrent(chosen - kGridSide);
        break;
    case Qt::Key_Down:
        setCurrent(chosen + kGridSide);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (onChosen)
            runGuarded(this, [&] { onChosen(chosen); });
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

bool QuantityGridWidget::event(QEvent* event) {
    // Tooltips are answered here because the text depends on the cell under the pointer; a fixed
    // one for the widget could not. Other events must go on to QWidget, which hands them to the
    // paint, mouse and key methods above.
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const int quantity = cellAt(help->pos());
    if (quantity < 0)
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), toolTip(quantity), this);
    return true;
}

QuantitiesView::QuantitiesView(QWidget* parent)
    : QWidget(parent), gridWidget(new QuantityGridWidget), speedPanel(new SpeedPanel),
      confusionsLabel(new QLabel), pupilsTitle(new QLabel), pupilList(new QListWidget),
      progress(new QProgressBar), poll(new QTimer(this)), loader(new BackgroundRead(this)) {
    confusionsLabel->setTextFormat(Qt::PlainText);
    confusionsLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    pupilsTitle->setTextFormat(Qt::PlainText);
    auto* side = new QVBoxLayout;
    side->addWidget(confusionsLabel);
    side->addWidget(pupilsTitle);
    side->addWidget(pupilList, 1);
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    left->addWidget(gridWidget, 1);
    left->addWidget(new ShareLegend);
    left->addWidget(progress);
    side->addWidget(speedPanel);
    speedPanel->hide();
    layout->addLayout(left, 3);
    layout->addLayout(side, 2);
    progress->hide();
    poll->setInterval(kPollMs);
    connect(poll, &QTimer::timeout, this, [this] {
        if (const ReadProgress* read = loader->current()) {
            // The total is 0 until the job has counted the class, and a range from 0 to 0 would
            // make the bar an endless busy sign, hence at least 1. The value is held to the
            // maximum because the bar ignores one beyond it.
            progress->setMaximum(std::max(1, read->total.load()));
            progress->setValue(std::min(read->done.load(), progress->maximum()));
        }
    });
    // From the keyboard: Enter on a cell, then Enter on a pupil opens the page.
    gridWidget->onChosen = [this](int quantity) {
        chooseQuantity(quantity);
        // With nobody to list, the focus stays on the grid, so the arrows go on working there.
        if (pupilList->count() > 0)
            pupilList->setFocus();
    };
    const auto open = [this](QListWidgetItem* item) {
        if (openPupil && item)
            openPupil(item->data(kNameRole).toString());
    };
    connect(pupilList, &QListWidget::itemActivated, this, open);
}

bool QuantitiesView::loading() const {
    return loader->running();
}

void QuantitiesView::load(const QString& dataFolder, const Period& period,
                          const std::optional<Period>& earlier) {
    // Only the latest request is kept: of three calls made during a job, the first two are dropped
    // and the third starts when the job ends.
    pending = Request{dataFolder, period, earlier};
    if (!loading())
        start();
}

// Drops the kept answers, so the next job reads the journals. A reading already under way still
// shows its figures, but the cleared flag stops it from storing its answers as current.
void QuantitiesView::forget() {
    keepRead = false;
    answersFolder.clear();
    answers.clear();
}

void QuantitiesView::start() {
    // A request must be pending here, as both callers see to. Taking it out leaves the place
    // empty, so one found there at the end of the job is a newer one.
    const Request request = *std::exchange(pending, std::nullopt);
    // The journals are read, or only the kept answers counted again.
    const bool read = answersFolder != request.dataFolder;
    // Set anew for this job; a call to forget() before it ends clears it again.
    keepRead = true;
    struct Counted {
        QList<PupilAnswers> answers;
        ClassQuantities now;
        std::optional<ClassQuantities> before;
    };
    // The job works on copies of the request and of the kept answers, since the view's own may be
    // cleared or replaced while it runs.
    loader->start(
        [request, read, kept = read ? QList<PupilAnswers>() : answers](ReadProgress& progress) {
            Counted counted{kept, {}, {}};
            if (read) {
                progress.total = classSize(request.dataFolder);
                counted.now = readClassQuantities(request.dataFolder, request.period,
                                                  &progress.done, &counted.answers, true);
            } else {
                counted.now = classQuantitiesIn(counted.answers, request.period, true);
            }
            // Must follow either branch above, as both leave the answers filled: the earlier
            // period is counted from them without a second reading.
            if (request.before)
                counted.before = classQuantitiesIn(counted.answers, *request.before);
            return counted;
        },
        [this, request, read](Counted counted) {
            poll->stop();
            progress->hide();
            now = std::move(counted.now);
            before = std::move(counted.before);
            shownPeriod = request.period;
            shownEarlier = request.before;
            // A mere recount brings no new answers, so what is kept stays as it is.
            if (read && keepRead) {
                answersFolder = request.dataFolder;
                answers = std::move(counted.answers);
            }
            // Comes after both assignments: the earlier figures may just have vanished, and the
            // grid's old pointer to them with them.
            gridWidget->setQuantities(&now, before ? &*before : nullptr);
            speedPanel->setTrend(now.speed);
            showConfusions();
            // The chosen cell stays, but its title and pupils are built again from the new
            // figures.
            chooseQuantity(gridWidget->current());
            // A newer request goes first, and onLoaded then waits for the last one.
            if (pending)
                start();
            else if (onLoaded)
                runGuarded(this, onLoaded);
        });
    if (read) {
        progress->setRange(0, 1);
        progress->setValue(0);
        progress->show();
        poll->start();
    }
}

void QuantitiesView::showConfusions() {
    confusionsLabel->setText(
        (QStringList{kClassConfusionsTitle} + classConfusionLines(now)).join(u'\n'));
}

void QuantitiesView::chooseQuantity(int quantity) {
    gridWidget->setCurrent(quantity);
    pupilList->clear();
    const QuantityGroup group = quantityGroup(now, quantity);
    pupilsTitle->setText(groupTitle(group, quantity));
    const auto addPupils = [&](const QList<const PupilQuantities*>& pupils) {
        for (const PupilQuantities* pupil : pupils) {
            auto* item = new QListWidgetItem(pupilLine(*pupil, quantity), pupilList);
            item->setData(kNameRole, pupil->name);
        }
    };
    addPupils(group.readingBadly);
    // The separator needs a part on either side. With 2 pupils reading badly and 3 others the list
    // has 6 rows; with one part empty, only pupils.
    if (!group.readingBadly.isEmpty() && !group.others.isEmpty()) {
        // The line between the two parts: neither chosen nor opened.
        auto* line = new QListWidgetItem(kOthersLine, pupilList);
        line->setFlags(Qt::NoItemFlags);
    }
    addPupils(group.others);
    // The first row is a pupil, never the separator, so Enter can open a page at once.
    if (pupilList->count() > 0)
        pupilList->setCurrentRow(0);
}
