// SPDX-License-Identifier: GPL-3.0-or-later
#include "paperframe.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>

namespace {
constexpr double kMarginMm = 12;
constexpr double kFrameGapMm = 4;   // between the heading or foot and the page's body
constexpr double kHeadingGapMm = 5; // between the class's name and the day it was printed
} // namespace

QString classLabel(const QString& elevesFolder) {
    // A path ending in a slash has an empty file name, so it is cleaned first; making it absolute
    // gives a relative path its parent's name too.
    const QFileInfo folder(QDir::cleanPath(QFileInfo(elevesFolder).absoluteFilePath()));
    const QString parent = folder.dir().dirName();
    // A folder directly under the root has no parent worth naming: "/Eleves" gives "Eleves" alone.
    if (parent.isEmpty() || folder.dir().isRoot())
        return folder.fileName();
    return parent + QStringLiteral(" — ") + folder.fileName();
}

QString classLabel(const QString& elevesFolder, const ClassSettings& settings) {
    QStringList parts{settings.className.isEmpty() ? classLabel(elevesFolder) : settings.className};
    for (const QString& part : {settings.teacher, settings.schoolYear}) {
        // Empty parts are skipped so that no dash stands without words after it.
        if (!part.isEmpty())
            parts.append(part);
    }
    return parts.join(QStringLiteral(" — "));
}

QString periodLabel(const QString& className, const Period& period) {
    return period.whole() ? className : className + QStringLiteral(", ") + period.text();
}

QString dayText(const QDate& day) {
    return day.toString(QStringLiteral("dd/MM/yyyy"));
}

double mm(const QPainter& painter, double millimetres) {
    // An inch is 25.4 mm: at 300 dots per inch, 12 mm make about 142 units. The painter must be
    // active, as the resolution is read from its device.
    return millimetres * painter.device()->logicalDpiX() / 25.4;
}

QRectF startPaper(QPagedPaintDevice& device, QPainter& painter,
                  QPageLayout::Orientation orientation) {
    // The layout is set before begin(), so that it holds from the first page on.
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), orientation,
                                     QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                                     QPageLayout::Millimeter));
    // The empty rectangle goes with a painter left inactive, which is what PaperFlow looks at.
    if (!painter.begin(&device))
        return {};
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(kLeastPoints);
    painter.setFont(font);
    // The device's width and height already leave out the margins, so the page starts at 0, 0.
    return QRectF(QPointF(0, 0), QSizeF(device.width(), device.height()));
}

QRectF pageBody(const QPainter& painter, const QRectF& page) {
    // One line and kFrameGapMm are kept at each end. The painter must hold the paper's regular
    // font here, or the body's height changes with it.
    const double line = QFontMetricsF(painter.font(), painter.device()).height();
    return page.adjusted(0, line + mm(painter, kFrameGapMm), 0, -line - mm(painter, kFrameGapMm));
}

QRectF paintPageFrame(QPainter& painter, const QRectF& page, const PaperHeading& heading,
                      int number, int count) {
    painter.save();
    const QFontMetricsF metrics(painter.font(), painter.device());
    const QRectF top(page.left(), page.top(), page.width(), metrics.height());
    const QString printed = QStringLiteral("imprimé le ") + dayText(heading.printedOn);
    painter.drawText(top, Qt::AlignRight | Qt::AlignVCenter, printed);
    QFont bold = painter.font();
    bold.setBold(true);
    painter.setFont(bold);
    // A long class name, teacher and year are cut short rather than run into the date.
    const double room =
        top.width() - metrics.horizontalAdvance(printed) - mm(painter, kHeadingGapMm);
    // The width is measured in bold, as the name is painted; the regular font's metrics would let
    // a long name run too far.
    const QString className =
        QFontMetricsF(bold, painter.device()).elidedText(heading.className, Qt::ElideRight, room);
    painter.drawText(top, Qt::AlignLeft | Qt::AlignVCenter, className);
    painter.setPen(QPen(Qt::black, mm(painter, 0.3)));
    // The rule lies 1 mm under the heading, inside the gap of kFrameGapMm that pageBody leaves, so
    // it does not touch the body.
    painter.drawLine(QPointF(page.left(), top.bottom() + mm(painter, 1)),
                     QPointF(page.right(), top.bottom() + mm(painter, 1)));
    const QRectF foot(page.left(), page.bottom() - metrics.height(), page.width(),
                      metrics.height());
    painter.drawText(foot, Qt::AlignHCenter | Qt::AlignVCenter,
                     QStringLiteral("page %1 sur %2").arg(number).arg(count));
    // The bold font is undone before pageBody measures, so the area returned matches the body that
    // PaperFlow measured at the start and used to place its page breaks.
    painter.restore();
    return pageBody(painter, page);
}
