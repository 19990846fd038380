// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "paperframe.h"

#include <QList>
#include <QPageLayout>
#include <QPainter>
#include <QRectF>
#include <functional>

class QPagedPaintDevice;

// A part of a printed document, as tall as it says, painted at the body's full width.
struct PaperBlock {
    double height = 0;
    std::function<void(QPainter&, const QRectF&)> paint;
    bool keepWithNext = false; // a heading: never the last block of a page
    bool startsPage = false;   // begins a page of its own
};

// Printed pages whose content flows from one to the next: blocks one under the other, a new
// page where the next block does not fit above the foot, and every page in its frame, numbered
// "page 2 sur 3". A block taller than a whole page is cut at the foot: text is added line by
// line, so that only a picture can be.
class PaperFlow {
public:
    // Starts painting on A4 pages in the paper's font.
    PaperFlow(QPagedPaintDevice& device, QPageLayout::Orientation orientation);
    PaperFlow(const PaperFlow&) = delete;
    PaperFlow& operator=(const PaperFlow&) = delete;

    bool active() const { return painter.isActive(); }
    // For measuring blocks before they are added; its font is the paper's.
    QPainter& measure() { return painter; }
    double width() const { return body.width(); }
    // The height of a page's body, under what each page repeats.
    double pageHeight() const { return body.height() - repeatedHeight(); }

    void add(PaperBlock block);
    // A paragraph of plain text, one block per line as wrapped at the body's width (a long word
    // broken anywhere); bold and scaled as asked. The first line keeps with the next when
    // keepWithNext is set.
    void addText(const QString& text, bool bold = false, double scale = 1,
                 bool keepWithNext = false);
    void addGap(double millimetres);
    // What is added next begins a page of its own.
    void startPage();
    // Painted at the head of every page, above its blocks: a table's column titles.
    void repeatOnEveryPage(PaperBlock block);

    // Paints every page, then ends the painting.
    void print(const PaperHeading& heading);

private:
    double repeatedHeight() const;
    // The first block of each page.
    QList<qsizetype> pageStarts() const;

    QPagedPaintDevice& device;
    QPainter painter;
    QRectF page;
    QRectF body;
    QList<PaperBlock> blocks;
    QList<PaperBlock> repeated;
};
