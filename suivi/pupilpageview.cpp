#include "suivi/pupilpageview.h"

#include "suivi/pages.h"

#include <QPainter>

PupilPageView::PupilPageView(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    setMinimumSize(700, 600);
}

void PupilPageView::setDetail(PupilDetail detail) {
    shown = std::move(detail);
    update();
}

void PupilPageView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintPupilPage(painter, QRectF(rect()).adjusted(16, 12, -16, -12), shown);
}
