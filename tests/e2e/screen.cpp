// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen.h"

#include "places.h"
#include "session.h"

#include <QColor>
#include <QDir>
#include <algorithm>

namespace {
// The picture boxes stand 5 pixels below the panel's top; the bevel stays clear of them.
constexpr int kBoxTop = 5;
// Cut from each side of the panel before its pixels are compared, so the border is not taken for a
// picture.
constexpr int kBevel = 3;
// Where the scan meets a picture: halfway down a box.
constexpr int kScanRow = 160;

// Reads straight from the scan line: the image must hold 32 bits a pixel and (x, y) must lie
// inside it, as nothing is checked here. The alpha byte comes too, so a colour compared with the
// result needs its 0xFF on top.
QRgb at(const QImage& image, int x, int y) {
    return reinterpret_cast<const QRgb*>(image.constScanLine(y))[x];
}

QString describe(QRgb colour) {
    return QColor(colour).name().toUpper();
}

// A picture shown unscaled at this place, give or take a few stray pixels.
bool showsPicture(const QImage& screen, QPoint place, const QImage& picture) {
    // One pixel in 200 may differ: a picture of 100 x 160 allows 80.
    const qsizetype allowed = picture.width() * picture.height() / 200;
    qsizetype differing = 0;
    for (int y = 0; y < picture.height(); ++y) {
        // The place is not checked against the screen; readQuestion() passes only places inside a
        // panel it has found to be on the screen.
        const auto* shown = reinterpret_cast<const QRgb*>(screen.constScanLine(place.y() + y));
        const auto* wanted = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            if (shown[place.x() + x] != wanted[x] && ++differing > allowed)
                return false;
        }
    }
    return true;
}
} // namespace

// An empty result means that every pixel has the colour. Otherwise the message names the topmost
// wrong pixel, the leftmost of its row. A rectangle partly off the screen is reported, not cut to
// fit.
QString firstMismatch(const QImage& screen, const QRect& rect, QRgb colour) {
    if (!screen.rect().contains(rect))
        return QStringLiteral("(%1, %2, %3 x %4) lies off the screen")
            .arg(rect.x())
            .arg(rect.y())
            .arg(rect.width())
            .arg(rect.height());
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (at(screen, x, y) != colour)
                return QStringLiteral("screen pixel (%1, %2) is %3, not %4")
                    .arg(x)
                    .arg(y)
                    .arg(describe(at(screen, x, y)), describe(colour));
        }
    }
    return {};
}

int countColour(const QImage& screen, const QRect& rect, QRgb colour) {
    // Unlike firstMismatch(), only the part on the screen counts; a rectangle wholly off it gives
    // 0.
    const QRect inside = rect & screen.rect();
    int count = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += at(screen, x, y) == colour ? 1 : 0;
    }
    return count;
}

QRect inkBounds(const QImage& screen, const QRect& rect, QRgb colour, int tolerance) {
    const QRect inside = rect & screen.rect();
    // Each channel is judged alone, so a shade may be off by the full tolerance in all three at
    // once.
    const auto near = [&](QRgb shown) {
        return qAbs(qRed(shown) - qRed(colour)) <= tolerance &&
               qAbs(qGreen(shown) - qGreen(colour)) <= tolerance &&
               qAbs(qBlue(shown) - qBlue(colour)) <= tolerance;
    };
    // Starts null and grows to hold each matching pixel: ink at (12, 7) and (20, 9) gives 9 x 3
    // from (12, 7). It stays null when nothing matches.
    QRect ink;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (near(at(screen, x, y)))
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

int countDifferences(const QImage& a, const QImage& b) {
    // Images of different sizes count as different in every pixel of the first, since their rows
    // cannot be paired.
    if (a.size() != b.size())
        return a.width() * a.height();
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x)
            count += at(a, x, y) != at(b, x, y) ? 1 : 0;
    }
    return count;
}

// Counts runs of rows holding a dark pixel: dark rows 3 to 9 and 14 to 20 make two lines. Two
// lines with no clear row between them count as one.
int textLines(const QImage& area) {
    int lines = 0;
    bool inLine = false;
    for (int y = 0; y < area.height(); ++y) {
        bool dark = false;
        for (int x = 0; x < area.width() && !dark; ++x)
            dark = qGray(at(area, x, y)) < 128;
        if (dark && !inLine)
            ++lines;
        inLine = dark;
    }
    return lines;
}

QList<Picture> loadPictures() {
    QList<Picture> pictures;
    // The letter ends the picture's name, and readQuestion() relies on it to tell units, "u", from
    // tens.
    for (const char kind : {'u', 'd'}) {
        for (int digit = 1; digit <= 9; ++digit) {
            const QString name = QString::number(digit) + QLatin1Char(kind);
            const QImage image(QDir(QStringLiteral(PICTURES_DIR)).filePath(name + ".png"));
            // Converted to the 32-bit layout that showsPicture() reads. A file that does not load
            // is left out, so its digit cannot be recognised later.
            if (!image.isNull())
                pictures.append({name, image.convertToFormat(QImage::Format_RGB32)});
        }
    }
    return pictures;
}

// Scans one row to find the pictures, then checks the rest of the panel. Anything unexpected, such
// as a picture half drawn, gives nullopt, so a caller can simply try again on a later screenshot.
std::optional<Question> readQuestion(const QImage& screen, const QRect& panel, QRgb panelColour,
                                     const QList<Picture>& pictures) {
    const QRect inner = panel.adjusted(kBevel, kBevel, -kBevel, -kBevel);
    if (!screen.rect().contains(panel))
        return std::nullopt;
    const int top = panel.top() + kBoxTop;
    const int row = top + kScanRow;

    // From left to right: wherever the panel's colour stops, a whole picture must start.
    Question question;
    QList<QRect> shown;
    int tens = 0;
    int units = 0;
    // The step is in the body: one pixel over bare panel, a whole picture's width after a match.
    for (int x = inner.left(); x <= inner.right();) {
        if (at(screen, x, row) == panelColour) {
            ++x;
            continue;
        }
        const Picture* found = nullptr;
        for (const Picture& picture : pictures) {
            const QRect place(QPoint(x, top), picture.image.size());
            if (inner.contains(place) && showsPicture(screen, place.topLeft(), picture.image)) {
                found = &picture;
                break;
            }
        }
        if (found == nullptr || shown.size() == 2)
            return std::nullopt;
        // The name, not the position, decides the place: "3d" and "5u" give 35 in either order.
        // Digits run from 1 to 9, so a value other than 0 means that this place is already taken.
        int& digit = found->name.endsWith(u'u') ? units : tens;
        if (digit != 0)
            return std::nullopt;
        digit = found->name.front().digitValue();
        shown.append(QRect(QPoint(x, top), found->image.size()));
        question.pictures.append(found->name);
        x += found->image.width();
    }
    if (shown.isEmpty())
        return std::nullopt;

    // Around the pictures, the panel shows only its own colour: a hidden box included.
    for (int y = inner.top(); y <= inner.bottom(); ++y) {
        for (int x = inner.left(); x <= inner.right(); ++x) {
            const bool inPicture = std::any_of(shown.cbegin(), shown.cend(),
                                               [&](const QRect& r) { return r.contains(x, y); });
            if (!inPicture && at(screen, x, y) != panelColour)
                return std::nullopt;
        }
    }
    // A missing picture counts as 0: "4d" alone reads 40, "7u" alone reads 7.
    question.quantity = tens * 10 + units;
    return question;
}

Question waitForQuestionAfter(const Session& session, const QList<Picture>& pictures,
                              const std::optional<Question>& previous, int timeoutMs,
                              const std::function<void(const QImage&)>& observer) {
    const QRect panel = session.onScreen(places::kPanel3);
    return *waitFor(
        [&]() -> std::optional<Question> {
            const QImage screen = session.screenshot();
            // Called on every screenshot, before it is read, so the observer also sees those with
            // no question on them.
            if (observer)
                observer(screen);
            auto shown = readQuestion(screen, panel, places::kPanel3Colour, pictures);
            // The same quantity is taken for the old question still on show, so the wait ends only
            // on a different one.
            if (shown && previous && shown->quantity == previous->quantity)
                return std::nullopt;
            return shown;
        },
        timeoutMs,
        previous ? QStringLiteral("a question after %1").arg(previous->quantity)
                 : QStringLiteral("the first question"));
}

QList<Picture> playRightAnswers(Session& session, const QString& player, int rightAnswers) {
    // A question follows an answer within a pause of at most 2 s; the rest is a loaded machine.
    constexpr int kNextQuestionMs = 8000;
    const QList<Picture> pictures = loadPictures();
    session.start();
    session.focus(session.mainWindow());
    session.replaceText(places::kChooser, player);
    // The title naming the pupil shows that the typed name was taken; the clicks that follow
    // depend on it.
    waitFor([&] { return session.title(session.mainWindow()).contains(player); }, 5000,
            QStringLiteral("the pupil's title"));
    session.click(places::kJouer);
    session.click(places::kCommencer);
    std::optional<Question> question;
    // One turn more than there are answers: with 3, four questions are read and three answered. It
    // returns with the last question on show, unanswered.
    for (int answer = 0; answer <= rightAnswers; ++answer) {
        question = waitForQuestionAfter(session, pictures, question, kNextQuestionMs);
        if (answer < rightAnswers) {
            session.type(QString::number(question->quantity));
            session.key(QStringLiteral("Return"));
        }
    }
    return pictures;
}

// Yellow, 255, 255, 36, within 30 on each channel: red and green from 225 up, blue from 6 to 66.
bool isDot(QRgb c) {
    return qAbs(qRed(c) - 255) <= 30 && qAbs(qGreen(c) - 255) <= 30 && qAbs(qBlue(c) - 36) <= 30;
}

// Counts patches of dot colour: each unseen dot pixel opens a new patch, which is then followed to
// its edges. Only the four direct neighbours join, so dots touching along a side count as one and
// those touching at a corner as two.
int countDots(const QImage& screen, const QRect& area) {
    // Coordinates start again from 0 in the copy; any part of the area off the image is filled
    // with zeros, which are not dot colour.
    const QImage image = screen.copy(area);
    const int w = image.width();
    QList<bool> seen(qsizetype(w) * image.height(), false);
    int dots = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < w; ++x) {
            if (seen[y * w + x] || !isDot(image.pixel(x, y)))
                continue;
            ++dots;
            QList<QPoint> todo{{x, y}};
            seen[y * w + x] = true;
            while (!todo.isEmpty()) {
                const QPoint p = todo.takeLast();
                for (QPoint n :
                     {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)}) {
                    if (image.rect().contains(n) && !seen[n.y() * w + n.x()] &&
                        isDot(image.pixel(n))) {
                        // Marked when queued, not when taken out, so that two neighbours cannot
                        // queue the same pixel twice.
                        seen[n.y() * w + n.x()] = true;
                        todo.append(n);
                    }
                }
            }
        }
    }
    return dots;
}

Scaled fullScreenClient(QSize screen, int menu) {
    const QSize client = places::kClient.size();
    Scaled scaled;
    // The smaller ratio, so that the client fits both ways, then centred below the menu, whose
    // height is not scaled. For a client of 1000 x 700 on 1920 x 1080 with a menu of 30, the
    // ratios are 1.92 and 1.5: the scale is 1.5 and the origin (210, 30).
    scaled.scale = std::min(double(screen.width()) / client.width(),
                            double(screen.height() - menu) / client.height());
    scaled.origin = QPointF((screen.width() - client.width() * scaled.scale) / 2,
                            menu + (screen.height() - menu - client.height() * scaled.scale) / 2);
    return scaled;
}

// Titles count from 0, and only the left half of the bar is searched. The point returned is midway
// between the title's first and last ink columns, halfway down the bar.
QPoint menuTitle(const QImage& screen, const QRect& bar, int index) {
    // Columns holding dark ink; a gap wider than a letter's parts ends a title.
    const int gap = std::max(8, bar.height() / 3);
    const int middle = bar.top() + bar.height() / 2;
    int found = -1;
    int start = -1;
    // Far enough left that ink in the very first column still opens a title.
    int last = bar.left() - gap - 1;
    for (int x = bar.left(); x <= bar.left() + bar.width() / 2; ++x) {
        bool ink = false;
        // The two rows at the top and bottom of the bar are skipped, so a line along its edge is
        // not taken for ink.
        for (int y = bar.top() + 2; y < bar.bottom() - 1 && !ink; ++y)
            ink = qGray(at(screen, x, y)) < 90;
        if (!ink)
            continue;
        // A title is known to be over only when the next begins. With a gap of 10 and ink in
        // columns 10 to 40 and from 60, title 0 is returned at x = 60, with its middle at 25.
        if (x - last > gap) {
            if (found == index)
                return {(start + last) / 2, middle};
            ++found;
            start = x;
        }
        last = x;
    }
    // The last title has no other after it to end it, so it is settled here.
    if (found == index)
        return {(start + last) / 2, middle};
    throw StepFailed(QStringLiteral("no menu title %1 on the menu bar").arg(index));
}

namespace {
// Rows count from 0, so the first background row is also the height above it. The column must meet
// background right under the menu, or whatever stands between is counted too.
int menuHeightIn(const QImage& screen, int column) {
    for (int y = 0; y < screen.height(); ++y) {
        if (at(screen, column, y) == places::kBackground)
            return y;
    }
    throw StepFailed(QStringLiteral("no background in the screen's column %1").arg(column));
}
} // namespace

int fullScreenMenu(const Session& session, int column) {
    const QImage shot = *waitFor(
        [&]() -> std::optional<QImage> {
            QImage image = session.screenshot();
            // Background in the column's bottom pixel is the sign that the window reaches down the
            // whole screen. The height is then measured on this same screenshot, not on a later
            // one.
            if (at(image, column, image.height() - 1) != places::kBackground)
                return std::nullopt;
            return image;
        },
        5000, QStringLiteral("the full screen drawn"));
    return menuHeightIn(shot, column);
}
