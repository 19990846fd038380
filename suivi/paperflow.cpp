// SPDX-License-Identifier: GPL-3.0-or-later
#include "paperflow.h"

#include <QPagedPaintDevice>
#include <QTextLayout>

namespace {
// A gap has nothing to paint, and none is kept at the top of a page.
bool isGap(const PaperBlock& block) {
    // Only an empty function marks a gap. The block added by startPage has no height either, but
    // its function, which paints nothing, keeps it from being skipped as one.
    return !block.paint;
}
} // namespace

PaperFlow::PaperFlow(QPagedPaintDevice& paper, QPageLayout::Orientation orientation)
    : device(paper) {
    // The painter must be active before pageBody can measure its font. If painting cannot start,
    // the body stays empty and print does nothing, so callers check active() first.
    page = startPaper(device, painter, orientation);
    if (painter.isActive())
        body = pageBody(painter, page);
}

void PaperFlow::add(PaperBlock block) {
    blocks.append(std::move(block));
}

void PaperFlow::addText(const QString& text, bool bold, double scale, bool keepWithNext) {
    if (text.isEmpty())
        return;
    QFont font = painter.font();
    font.setBold(bold);
    font.setPointSizeF(font.pointSizeF() * scale);
    // Measured against the paper's device, not the screen, as the blocks' heights are in its
    // units.
    const double spacing = QFontMetricsF(font, painter.device()).lineSpacing();
    for (const QString& paragraph : text.split(u'\n')) {
        QTextLayout layout(paragraph, font, painter.device());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        bool first = true;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(body.width());
            // The space at which a line was wrapped belongs to that line; trimming keeps it out of
            // the painted words.
            const QString words = paragraph.mid(line.textStart(), line.textLength()).trimmed();
            add(PaperBlock{
                spacing,
                [font, words](QPainter& on, const QRectF& area) {
                    // The font and words are captured by value, because this runs in print, long
                    // after the layout and the paragraph are gone.
                    on.save();
                    on.setFont(font);
                    on.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, words);
                    on.restore();
                },
                first && keepWithNext});
            first = false;
        }
        layout.endLayout();
    }
}

void PaperFlow::startPage() {
    add(PaperBlock{0, [](QPainter&, const QRectF&) {}, false, true});
}

void PaperFlow::addGap(double millimetres) {
    add(PaperBlock{mm(painter, millimetres), {}});
}

void PaperFlow::repeatOnEveryPage(PaperBlock block) {
    // print calls these without looking for gaps, so a repeated block must have a paint function.
    repeated.append(std::move(block));
}

double PaperFlow::repeatedHeight() const {
    double height = 0;
    for (const PaperBlock& block : repeated)
        height += block.height;
    return height;
}

QList<qsizetype> PaperFlow::pageStarts() const {
    // With room for 100, blocks of 40, 40 and 30 reach 110, so the third starts page two. If the
    // second keeps with the next, page two starts at the second instead and already holds 40 when
    // the third is added.
    const double room = pageHeight();
    QList<qsizetype> starts{0};
    double used = 0;
    for (qsizetype i = 0; i < blocks.size(); ++i) {
        const PaperBlock& block = blocks[i];
        const bool pageTop = i == starts.last();
        if (pageTop && isGap(block))
            continue;
        // A page with nothing on it takes any block, even one taller than the room; otherwise such
        // a block would be preceded by an empty page.
        const bool full = used > 0 && used + block.height > room;
        if ((block.startsPage && i > 0) || full) {
            qsizetype start = i;
            // A heading goes on with what it heads, unless it alone fills the page.
            while (full && !block.startsPage && start - 1 > starts.last() &&
                   blocks[start - 1].keepWithNext)
                --start;
            starts.append(start);
            used = 0;
            // Headings moved to the new page were counted on the old one, so their heights are
            // counted again here.
            for (qsizetype j = start; j < i; ++j)
                used += blocks[j].height;
            if (isGap(block) && start == i)
                continue;
        }
        used += block.height;
    }
    return starts;
}

void PaperFlow::print(const PaperHeading& heading) {
    if (!painter.isActive())
        return;
    // All the breaks are found before anything is painted, since the foot of the first page
    // already gives the total.
    const QList<qsizetype> starts = pageStarts();
    const int count = static_cast<int>(starts.size());
    for (int p = 0; p < count; ++p) {
        if (p > 0)
            device.newPage();
        const QRectF area = paintPageFrame(painter, page, heading, p + 1, count);
        double y = area.top();
        for (const PaperBlock& block : repeated) {
            block.paint(painter, QRectF(area.left(), y, area.width(), block.height));
            y += block.height;
        }
        const qsizetype end = p + 1 < count ? starts[p + 1] : blocks.size();
        for (qsizetype i = starts[p]; i < end; ++i) {
            const PaperBlock& block = blocks[i];
            // The same gap that pageStarts left uncounted; the two tests must agree, or blocks
            // slip past the foot.
            if (isGap(block) && i == starts[p])
                continue;
            if (!isGap(block)) {
                painter.save();
                // The clip runs from the block's top to the body's bottom, which is what cuts a
                // block that is too tall before it reaches the foot.
                painter.setClipRect(QRectF(area.left(), y, area.width(), area.bottom() - y));
                block.paint(painter, QRectF(area.left(), y, area.width(), block.height));
                painter.restore();
            }
            y += block.height;
        }
    }
    painter.end();
}
