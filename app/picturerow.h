// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLayout>
#include <QList>

// Lays the visible picture boxes of the picture panel in one row, 5 pixels from
// the top, sharing the spare width evenly among the gaps before, between and after
// them (at least 5 pixels each). Hidden boxes take no part.
class PictureRow : public QLayout {
public:
    using QLayout::QLayout;
    ~PictureRow() override;

    void addItem(QLayoutItem* item) override { items.append(item); }
    int count() const override { return static_cast<int>(items.size()); }
    QLayoutItem* itemAt(int index) const override { return items.value(index); }
    QLayoutItem* takeAt(int index) override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    QList<QLayoutItem*> items;
};
