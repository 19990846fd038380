// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reading the program's window from a screenshot.

#include <QImage>
#include <QList>
#include <QPointF>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class Session;

// The first pixel of rect that is not colour, described; empty when all of them are.
QString firstMismatch(const QImage& screen, const QRect& rect, QRgb colour);
int countColour(const QImage& screen, const QRect& rect, QRgb colour);
// The smallest rectangle around the pixels of rect that are of colour, or nearly: each channel
// within tolerance. Empty when there are none.
QRect inkBounds(const QImage& screen, const QRect& rect, QRgb colour, int tolerance);
// Pixels that differ between two pictures of the same size.
int countDifferences(const QImage& a, const QImage& b);
// The lines of dark text in an area: bands of rows that hold a dark pixel.
int textLines(const QImage& area);

struct Picture {
    QString name; // "7u" or "3d"
    QImage image;
};
// The 18 pictures of units and tens, as the program embeds them.
QList<Picture> loadPictures();

struct Question {
    int quantity = 0;
    QStringList pictures; // left to right
};

// The quantity on show in the picture panel. Nothing while the panel shows anything else than
// one or two whole pictures on its own colour: a picture of another kind, part of one, or a
// half-painted panel.
std::optional<Question> readQuestion(const QImage& screen, const QRect& panel, QRgb panelColour,
                                     const QList<Picture>& pictures);

// Waits for the question after `previous` (or the first one) to show in the program's picture
// panel: never the same number twice running, so a new number is a new question. Each
// screenshot taken while waiting is shown to the observer too.
Question waitForQuestionAfter(const Session& session, const QList<Picture>& pictures,
                              const std::optional<Question>& previous, int timeoutMs,
                              const std::function<void(const QImage&)>& observer = {});

// The program started on its folder, where the pupil is registered: the pupil chosen, a series
// started and `rightAnswers` questions answered right; the next question stays on show. Returns
// the pictures, read once for the questions.
QList<Picture> playRightAnswers(Session& session, const QString& player, int rightAnswers);

// A yellow dot of the units pictures, at any scale.
bool isDot(QRgb colour);
// The yellow dots in an area of the screen, each a blob of touching pixels.
int countDots(const QImage& screen, const QRect& area);

// The client area as the full screen shows it: scaled alike both ways from its origin.
struct Scaled {
    QPointF origin;
    double scale = 1;
    QPoint at(QPoint inClient) const { return (origin + QPointF(inClient) * scale).toPoint(); }
    QRect at(const QRect& inClient) const {
        return QRectF(origin + QPointF(inClient.topLeft()) * scale, QSizeF(inClient.size()) * scale)
            .toAlignedRect();
    }
};

// The client area in full screen on a screen of this size, under a menu bar so high: as large
// as fits, centred below the menu bar.
Scaled fullScreenClient(QSize screen, int menu);
// The middle of the title `index` (0 for "Fichier") of the menu bar standing at `bar` on the
// screen, found by its dark text.
QPoint menuTitle(const QImage& screen, const QRect& bar, int index);
// Waits for the full screen to be drawn, the corner of a band in the background's colour, and
// reads the menu bar's height in that band's column.
int fullScreenMenu(const Session& session, int column);
