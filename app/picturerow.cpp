// SPDX-License-Identifier: GPL-3.0-or-later
#include "picturerow.h"

#include <QWidget>
#include <algorithm>

namespace {
constexpr int kMargin = 5;
}

PictureRow::~PictureRow() {
    qDeleteAll(items);
}

QLayoutItem* PictureRow::takeAt(int index) {
    return index >= 0 && index < items.size() ? items.takeAt(index) : nullptr;
}

QSize PictureRow::sizeHint() const {
    return parentWidget() ? parentWidget()->size() : QSize();
}

void PictureRow::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    // Places are in the panel's own coordinates, its bevel included.
    const int width = parentWidget()->width();
    QList<QLayoutItem*> shown;
    std::ranges::copy_if(items, std::back_inserter(shown),
                         [](QLayoutItem* item) { return !item->isEmpty(); });
    const int gaps = static_cast<int>(shown.size()) + 1;
    int used = 0;
    for (QLayoutItem* item : shown)
        used += item->sizeHint().width();
    const int spare = width - used;
    int left = 0;
    for (int i = 0; i < shown.size(); ++i) {
        // The i-th gap ends at the i+1-th share of the spare width: gaps differ by a pixel at most.
        const int gapEnd = std::max(kMargin * (i + 1), spare * (i + 1) / gaps);
        const QSize size = shown[i]->sizeHint();
        shown[i]->setGeometry(QRect(QPoint(left + gapEnd, kMargin), size));
        left += size.width();
    }
}
