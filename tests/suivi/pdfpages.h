// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Printed pages read back: poppler's text and word boxes of a PDF, its pages as pixels, and the
// frame every page has.

#include <QDate>
#include <QImage>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

struct Word {
    QRectF box;
    QString text;
};
using Page = QList<Word>;

// A poppler tool by name; the test fails clearly when poppler-utils is missing.
inline QString popplerTool(const QString& name) {
    const QString path = QStandardPaths::findExecutable(name);
    if (path.isEmpty())
        qFatal("%s not found: install poppler-utils (scripts/setup.sh --tests)", qPrintable(name));
    return path;
}

inline QByteArray toolOutput(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(popplerTool(tool), arguments);
    process.waitForFinished(30000);
    return process.readAllStandardOutput();
}

inline QString unescaped(QString text) {
    return text.replace(u"&lt;"_qs, u"<"_qs)
        .replace(u"&gt;"_qs, u">"_qs)
        .replace(u"&quot;"_qs, u"\""_qs)
        .replace(u"&apos;"_qs, u"'"_qs)
        .replace(u"&amp;"_qs, u"&"_qs);
}

// The letters of a ligature that the font drew as one glyph: poppler reads "fi" in a folder's
// random name as U+FB01.
inline QString withoutLigatures(QString text) {
    return text.replace(QChar(0xFB00), u"ff"_qs)
        .replace(QChar(0xFB01), u"fi"_qs)
        .replace(QChar(0xFB02), u"fl"_qs)
        .replace(QChar(0xFB03), u"ffi"_qs)
        .replace(QChar(0xFB04), u"ffl"_qs)
        .replace(QChar(0xFB06), u"st"_qs);
}

// Every page's words with their boxes, as pdftotext -bbox reads them.
inline QList<Page> pdfWords(const QString& pdf) {
    const QString html =
        QString::fromUtf8(toolOutput(u"pdftotext"_qs, {u"-bbox"_qs, pdf, u"-"_qs}));
    static const QRegularExpression word(
        uR"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"_qs);
    QList<Page> pages;
    for (const QString& page : html.split(u"<page "_qs).mid(1)) {
        pages.append(Page());
        for (const QRegularExpressionMatch& match : word.globalMatch(page)) {
            const QPointF from(match.captured(1).toDouble(), match.captured(2).toDouble());
            const QPointF to(match.captured(3).toDouble(), match.captured(4).toDouble());
            pages.last().append({QRectF(from, to), withoutLigatures(unescaped(match.captured(5)))});
        }
    }
    return pages;
}

inline QString pageText(const Page& page) {
    QStringList words;
    for (const Word& word : page)
        words.append(word.text);
    return words.join(u' ');
}

// Two words on one line (their heights mostly shared) whose boxes cross; empty when none.
inline QString overlap(const Page& page) {
    constexpr double kSlack = 0.3; // points: rounding of the boxes
    for (qsizetype i = 0; i < page.size(); ++i) {
        for (qsizetype j = i + 1; j < page.size(); ++j) {
            const QRectF& a = page[i].box;
            const QRectF& b = page[j].box;
            const double shared = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
            const double across = std::min(a.right(), b.right()) - std::max(a.left(), b.left());
            if (shared > 0.5 * std::min(a.height(), b.height()) && across > kSlack)
                return page[i].text + u" / "_qs + page[j].text;
        }
    }
    return {};
}

inline QString today() {
    return QDate::currentDate().toString(u"dd/MM/yyyy"_qs);
}

// Every page: the class's heading, the day of printing, "page n sur count", no words overlapping.
inline void checkPages(const QList<Page>& pages, const QString& className) {
    for (qsizetype i = 0; i < pages.size(); ++i) {
        const QString text = pageText(pages[i]);
        const QString where = u"page %1: "_qs.arg(i + 1) + text.left(200);
        QVERIFY2(text.contains(className), qPrintable(where));
        QVERIFY2(text.contains(u"imprimé le "_qs + today()), qPrintable(where));
        QVERIFY2(text.contains(u"page %1 sur %2"_qs.arg(i + 1).arg(pages.size())),
                 qPrintable(where));
        QVERIFY2(overlap(pages[i]).isEmpty(), qPrintable(where + u" — "_qs + overlap(pages[i])));
    }
}

// The word's box on the page; an empty box when it is not there.
inline QRectF boxOf(const Page& page, const QString& text) {
    const auto found =
        std::ranges::find_if(page, [&](const Word& word) { return word.text == text; });
    return found == page.end() ? QRectF() : found->box;
}

// The figure written in a quantity's cell of the grid: the highest place where the number
// stands alone.
inline QRectF figureOf(const Page& page, int quantity) {
    QRectF highest;
    for (const Word& word : page) {
        if (word.text == QString::number(quantity) &&
            (highest.isEmpty() || word.box.top() < highest.top()))
            highest = word.box;
    }
    return highest;
}

// The cell of a quantity in the grid, in points, from the figures in the cells' top-left corners.
inline QRectF cellOf(const Page& page, int quantity) {
    const double side = figureOf(page, 1).left() - figureOf(page, 0).left();
    return QRectF(figureOf(page, quantity).topLeft(), QSizeF(side, side));
}

// The PDF's first page in grey, as a black-and-white printer has it; kDpi pixels an inch.
inline constexpr double kDpi = 100;
inline QImage greyPage(const QString& pdf) {
    const QTemporaryDir dir;
    toolOutput(u"pdftoppm"_qs, {u"-gray"_qs, u"-png"_qs, u"-r"_qs, QString::number(kDpi),
                                u"-singlefile"_qs, pdf, dir.filePath(u"page"_qs)});
    return QImage(dir.filePath(u"page.png"_qs));
}

// A page of the PDF, from 1, in colour or in grey; kDpi pixels an inch.
inline QImage pageImage(const QString& pdf, int page, bool grey) {
    const QTemporaryDir dir;
    QStringList arguments{u"-png"_qs,
                          u"-r"_qs,
                          QString::number(kDpi),
                          u"-f"_qs,
                          QString::number(page),
                          u"-l"_qs,
                          QString::number(page),
                          u"-singlefile"_qs,
                          pdf,
                          dir.filePath(u"page"_qs)};
    if (grey)
        arguments.prepend(u"-gray"_qs);
    toolOutput(u"pdftoppm"_qs, arguments);
    return QImage(dir.filePath(u"page.png"_qs));
}

inline QPoint pixelAt(const QPointF& points) {
    return (points * kDpi / 72).toPoint();
}

// How many pixels of the box, in points, are darker or lighter than a grey level.
inline int pixelsIn(const QImage& image, const QRectF& box, const std::function<bool(int)>& grey) {
    int count = 0;
    const QRect pixels(pixelAt(box.topLeft()), pixelAt(box.bottomRight()));
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            count += grey(qGray(image.pixel(x, y))) ? 1 : 0;
    }
    return count;
}

inline QString pdfTitle(const QString& pdf) {
    static const QRegularExpression title(u"^Title:\\s*(.*)$"_qs,
                                          QRegularExpression::MultilineOption);
    const QString info = QString::fromUtf8(toolOutput(u"pdfinfo"_qs, {pdf}));
    return title.match(info).captured(1).trimmed();
}
