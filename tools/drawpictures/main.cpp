// SPDX-License-Identifier: GPL-3.0-or-later
// Draws every picture that the program embeds and writes them into one folder
// (default: app/pictures below the working directory); with "--icons", the icons of both
// programs at the desktop's sizes (default: packaging/icons). Run it by hand when a picture
// changes; the output is deterministic, so an unchanged picture gives an identical file.

#include <QColor>
#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QLinearGradient>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QPoint>
#include <QRadialGradient>
#include <QRect>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

const QColor kBackground(60, 100, 138);
const QColor kBackgroundDark(49, 94, 135);
const QColor kBackgroundLight(69, 104, 140);
const QColor kDot(255, 255, 36);
const QColor kBrick(206, 233, 46);
const QColor kLabel(34, 34, 255);
const QColor kShadow(10, 18, 34, 150);

constexpr int kDotDiameter = 30;
constexpr QPoint kDotShadowOffset(3, -3);
constexpr QPoint kBrickShadowOffset(4, -4);
constexpr QSize kUnitsSize(220, 320);
constexpr QSize kTensSize(320, 320);

// Dot centres of "1u" to "9u"; from 6 on, the five of a die sits in the upper part.
// clang-format off
const QList<QList<QPoint>> kUnitsDots = {
    {{109, 160}}, // 1u
    {{67, 118}, {151, 202}}, // 2u
    {{67, 118}, {109, 160}, {151, 202}}, // 3u
    {{67, 118}, {151, 118}, {67, 202}, {151, 202}}, // 4u
    {{67, 118}, {151, 118}, {67, 202}, {151, 202}, {109, 160}}, // 5u
    {{67, 34}, {151, 34}, {109, 76}, {67, 118}, {151, 118}, // 6u
     {109, 244}},
    {{67, 34}, {151, 34}, {109, 76}, {67, 118}, {151, 118}, // 7u
     {67, 202}, {151, 286}},
    {{67, 34}, {151, 34}, {109, 76}, {67, 118}, {151, 118}, // 8u
     {67, 202}, {109, 244}, {151, 286}},
    {{67, 34}, {151, 34}, {109, 76}, {67, 118}, {151, 118}, // 9u
     {67, 202}, {151, 202}, {67, 286}, {151, 286}},
};

// Bricks of "1d" to "9d" as left, top, width, height, shadow excluded.
const QList<QList<QRect>> kTensBricks = {
    {{83, 6, 153, 308}}, // 1d
    {{22, 10, 276, 139}, {22, 173, 276, 138}}, // 2d
    {{16, 8, 188, 97}, {66, 113, 188, 94}, {116, 219, 188, 94}}, // 3d
    {{9, 20, 146, 76}, {164, 20, 147, 76}, {8, 228, 147, 73}, {164, 228, 147, 73}}, // 4d
    {{9, 20, 146, 76}, {164, 20, 147, 76}, {8, 228, 147, 73}, {164, 228, 147, 73}, // 5d
     {86, 124, 147, 73}},
    {{9, 9, 93, 47}, {218, 9, 93, 47}, {114, 49, 93, 47}, {9, 90, 93, 47}, {218, 90, 93, 47}, // 6d
     {114, 225, 92, 46}},
    {{9, 9, 93, 47}, {218, 9, 93, 47}, {114, 49, 93, 47}, {9, 90, 93, 47}, {218, 90, 93, 47}, // 7d
     {9, 266, 92, 45}, {218, 265, 93, 47}},
    {{9, 9, 93, 47}, {218, 9, 93, 47}, {114, 49, 93, 47}, {9, 90, 93, 47}, {218, 90, 93, 47}, // 8d
     {9, 185, 91, 45}, {114, 225, 92, 46}, {218, 265, 93, 47}},
    {{9, 9, 93, 47}, {218, 9, 93, 47}, {114, 49, 93, 47}, {9, 90, 93, 47}, {218, 90, 93, 47}, // 9d
     {9, 185, 91, 45}, {218, 185, 93, 46}, {9, 266, 91, 45}, {218, 265, 93, 47}},
};
// clang-format on

// "2d" and "3d" show their tens as see-through bricks over their ten dots.
constexpr int kFirstOpaqueTens = 4;

const QRect kStartTenTile(103, 59, 114, 203);
const QList<QPoint> kStartSixDots = {{123, 50},  {216, 50},  {169, 87},
                                     {123, 123}, {216, 123}, {170, 233}};

// Cheap integer hash, so that the shading is the same on every run and every machine.
double latticeValue(int x, int y, quint32 seed) {
    quint32 h = quint32(x) * 0x8da6b343u ^ quint32(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h / double(0xffffffffu) * 2.0 - 1.0;
}

double smoothNoise(double x, double y, quint32 seed) {
    const int x0 = int(std::floor(x));
    const int y0 = int(std::floor(y));
    auto ease = [](double t) { return t * t * (3.0 - 2.0 * t); };
    const double fx = ease(x - x0);
    const double fy = ease(y - y0);
    const double top = std::lerp(latticeValue(x0, y0, seed), latticeValue(x0 + 1, y0, seed), fx);
    const double bottom =
        std::lerp(latticeValue(x0, y0 + 1, seed), latticeValue(x0 + 1, y0 + 1, seed), fx);
    return std::lerp(top, bottom, fy);
}

int mix(int from, int to, double t) {
    return int(std::lround(from + (to - from) * t));
}

// Slate blue with broad, soft blotches: mostly the middle tone, reaching the dark and light
// tones only in a few places.
QImage slateBackground(QSize size, quint32 seed, int scale) {
    QImage image(size * scale, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const double s = 0.7 * smoothNoise(x / (80.0 * scale), y / (80.0 * scale), seed) +
                             0.3 * smoothNoise(x / (27.0 * scale), y / (27.0 * scale), seed + 1);
            const double t = std::clamp(1.6 * s, -1.0, 1.0);
            const QColor& far = t < 0 ? kBackgroundDark : kBackgroundLight;
            const double a = std::abs(t);
            line[x] =
                qRgb(mix(kBackground.red(), far.red(), a), mix(kBackground.green(), far.green(), a),
                     mix(kBackground.blue(), far.blue(), a));
        }
    }
    return image;
}

// These pictures must be opaque whatever the painter's rounding at antialiased edges.
QImage opaque(const QImage& image) {
    return image.convertToFormat(QImage::Format_RGB32).convertToFormat(QImage::Format_ARGB32);
}

// A disc centred on the middle of pixel `centre`, so that it is symmetric around that pixel.
QRectF discRect(QPointF centre, double diameter) {
    return {centre.x() + 0.5 - diameter / 2, centre.y() + 0.5 - diameter / 2, diameter, diameter};
}

// All shadows go down before any disc, so that no shadow falls on a neighbouring dot.
void drawDots(QPainter& p, const QList<QPointF>& centres, double diameter = kDotDiameter) {
    p.setPen(Qt::NoPen);
    p.setBrush(kShadow);
    for (const QPointF& c : centres)
        p.drawEllipse(discRect(c + kDotShadowOffset, diameter));
    p.setBrush(kDot);
    for (const QPointF& c : centres)
        p.drawEllipse(discRect(c, diameter));
}

QList<QPointF> toPointF(const QList<QPoint>& points) {
    return {points.begin(), points.end()};
}

// The five of a die inside `area`; the corner dots sit a little out from the quarter points so
// that the middle one keeps some room around it.
QList<QPointF> fiveDots(QRectF area) {
    constexpr double kCorner = 0.22;
    const double l = area.left() + area.width() * kCorner;
    const double r = area.right() - area.width() * kCorner;
    const double t = area.top() + area.height() * kCorner;
    const double b = area.bottom() - area.height() * kCorner;
    return {{l, t}, {r, t}, area.center(), {l, b}, {r, b}};
}

// A ten as two fives, one above the other in an upright tile, side by side in a wide one.
QList<QPointF> tenDots(QRectF area) {
    QRectF first = area;
    QRectF second = area;
    if (area.height() > area.width()) {
        first.setHeight(area.height() / 2);
        second.setTop(first.bottom());
    } else {
        first.setWidth(area.width() / 2);
        second.setLeft(first.right());
    }
    return fiveDots(first) + fiveDots(second);
}

// Dots shrink in small bricks so that the middle dot keeps clear of the corner ones.
double tenDotDiameter(QRectF area) {
    const double half =
        std::min(std::max(area.width(), area.height()) / 2, std::min(area.width(), area.height()));
    return std::min<double>(kDotDiameter, half * 0.27);
}

void drawBrickShadow(QPainter& p, const QRect& brick) {
    p.fillRect(brick.translated(kBrickShadowOffset), kShadow);
}

// A thin bevel: lit along the top and left, darker along the bottom and right.
void drawBevel(QPainter& p, const QRect& brick, int alpha = 255) {
    QColor light(232, 248, 120, alpha);
    QColor dark(150, 176, 28, alpha);
    p.fillRect(QRect(brick.left(), brick.top(), brick.width(), 2), light);
    p.fillRect(QRect(brick.left(), brick.top() + 2, 2, brick.height() - 2), light);
    p.fillRect(QRect(brick.left() + 2, brick.bottom() - 1, brick.width() - 2, 2), dark);
    p.fillRect(QRect(brick.right() - 1, brick.top() + 2, 2, brick.height() - 4), dark);
}

// "10" as large as the brick allows, its inked part centred in the brick.
void drawLabel(QPainter& p, const QRect& brick) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setBold(true);
    const QString text = QStringLiteral("10");
    QRectF ink;
    for (int size = brick.height(); size > 6; --size) {
        font.setPixelSize(size);
        ink = QFontMetricsF(font).tightBoundingRect(text);
        if (ink.width() <= brick.width() * 0.8 && ink.height() <= brick.height() * 0.7)
            break;
    }
    p.setFont(font);
    p.setPen(kLabel);
    const QPointF centre = QRectF(brick).center();
    p.drawText(QPointF(std::round(centre.x() - ink.center().x()),
                       std::round(centre.y() - ink.center().y())),
               text);
}

// See-through bricks are painted in the colour that, over the middle background tone,
// shows as the brick colour itself; the dots behind them show faintly.
QColor seeThroughBrick(double alpha) {
    auto channel = [alpha](int want, int under) {
        return std::clamp(int(std::lround((want - (1 - alpha) * under) / alpha)), 0, 255);
    };
    QColor c(channel(kBrick.red(), kBackground.red()), channel(kBrick.green(), kBackground.green()),
             channel(kBrick.blue(), kBackground.blue()));
    c.setAlphaF(float(alpha));
    return c;
}

// A painter that draws on the 1x geometry, at `scale` times as many pixels.
void startPainting(QPainter& p, QImage& image, int scale) {
    p.begin(&image);
    p.setRenderHint(QPainter::Antialiasing);
    if (scale != 1)
        p.scale(scale, scale);
}

QImage unitsPicture(int count, int scale) {
    QImage image = slateBackground(kUnitsSize, quint32(count), scale);
    QPainter p;
    startPainting(p, image, scale);
    drawDots(p, toPointF(kUnitsDots[count - 1]));
    p.end();
    return opaque(image);
}

QImage tensPicture(int count, int scale) {
    const QList<QRect>& bricks = kTensBricks[count - 1];
    QImage image = slateBackground(kTensSize, quint32(100 + count), scale);
    QPainter p;
    startPainting(p, image, scale);
    for (const QRect& brick : bricks)
        drawBrickShadow(p, brick);
    if (count == 1) {
        // A single ten is the tile of ten dots itself, with no label.
        const QRect& tile = bricks.first();
        p.fillRect(tile, kBrick);
        drawBevel(p, tile);
        drawDots(p, tenDots(tile), tenDotDiameter(tile));
    } else if (count < kFirstOpaqueTens) {
        const QColor paint = seeThroughBrick(0.88);
        for (const QRect& brick : bricks) {
            drawDots(p, tenDots(brick), tenDotDiameter(brick));
            p.fillRect(brick, paint);
            drawBevel(p, brick, 200);
            drawLabel(p, brick);
        }
    } else {
        for (const QRect& brick : bricks) {
            p.fillRect(brick, kBrick);
            drawBevel(p, brick);
            drawLabel(p, brick);
        }
    }
    p.end();
    return opaque(image);
}

// The ten on the start screen: a flat tile, no shadow, no bevel.
QImage startTenPicture(int scale) {
    QImage image = slateBackground(kTensSize, 200, scale);
    QPainter p;
    startPainting(p, image, scale);
    p.fillRect(kStartTenTile, kBrick);
    drawDots(p, tenDots(kStartTenTile), tenDotDiameter(kStartTenTile));
    p.end();
    return opaque(image);
}

QImage startSixPicture(int scale) {
    QImage image = slateBackground(kTensSize, 201, scale);
    QPainter p;
    startPainting(p, image, scale);
    drawDots(p, toPointF(kStartSixDots));
    p.end();
    return opaque(image);
}

// Our logo: a small constellation of yellow stars joined by faint lines on a night-blue
// rounded square; the corners stay transparent. Drawn on a 126-pixel grid, scaled to `size`.
QImage logoPicture(int size = 126) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 126.0, size / 126.0);

    QPainterPath square;
    square.addRoundedRect(QRectF(3, 3, 120, 120), 24, 24);
    QLinearGradient sky(0, 3, 0, 123);
    sky.setColorAt(0, QColor(58, 104, 160));
    sky.setColorAt(1, QColor(22, 44, 96));
    p.fillPath(square, sky);
    p.setPen(QPen(QColor(255, 255, 255, 90), 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(square);

    const QList<QPointF> stars = {{26, 84}, {44, 48}, {63, 70}, {84, 36}, {100, 78}, {74, 100}};
    const QList<double> sizes = {13, 16, 12, 18, 14, 11};
    p.setPen(QPen(QColor(255, 255, 150, 140), 2.5, Qt::SolidLine, Qt::RoundCap));
    for (qsizetype i = 0; i + 1 < stars.size(); ++i)
        p.drawLine(stars[i], stars[i + 1]);
    p.drawLine(stars[2], stars.last());

    const QList<QPointF> specks = {{20, 24}, {104, 20}, {110, 108}, {36, 108}, {60, 18}, {18, 56}};
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 150));
    for (const QPointF& s : specks)
        p.drawEllipse(s, 1.6, 1.6);

    for (qsizetype i = 0; i < stars.size(); ++i) {
        const double r = sizes[i] / 2;
        QRadialGradient glow(stars[i], r * 1.8);
        glow.setColorAt(0, QColor(255, 255, 120, 110));
        glow.setColorAt(1, QColor(255, 255, 120, 0));
        p.setBrush(glow);
        p.drawEllipse(stars[i], r * 1.8, r * 1.8);
        p.setBrush(kDot);
        p.drawEllipse(stars[i], r, r);
    }
    p.end();
    return image;
}

// The teachers' program's icon: our logo with a white card of three bars, a class's results,
// in its lower right corner.
QImage suiviIconPicture(int size) {
    QImage image = logoPicture(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 126.0, size / 126.0);
    p.setPen(QPen(QColor(22, 44, 96), 3));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(62, 62, 60, 60), 10, 10);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(46, 139, 87));
    const QList<QRectF> bars = {{72, 94, 10, 18}, {87, 80, 10, 32}, {102, 70, 10, 42}};
    for (const QRectF& bar : bars)
        p.drawRect(bar);
    p.end();
    return image;
}

// The information sign of the "A propos" menu item.
QImage informationPicture() {
    QImage image(60, 60, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    const QRectF ball(3, 3, 54, 54);
    QRadialGradient shade(QPointF(30, 30), 27, QPointF(21, 18));
    shade.setColorAt(0, QColor(255, 170, 245));
    shade.setColorAt(0.45, QColor(222, 40, 190));
    shade.setColorAt(1, QColor(120, 0, 100));
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawEllipse(ball);

    QFont font(QStringLiteral("DejaVu Serif"));
    font.setStyleHint(QFont::Serif);
    font.setBold(true);
    font.setPixelSize(44);
    const QString text = QStringLiteral("i");
    const QRectF ink = QFontMetricsF(font).tightBoundingRect(text);
    p.setFont(font);
    p.setPen(QColor(0, 150, 150));
    p.drawText(QPointF(std::round(30 - ink.center().x()), std::round(30 - ink.center().y())), text);
    p.end();
    return image;
}

bool writeImage(const QImage& image, const QString& path, const char* format) {
    QImageWriter writer(path, format);
    if (!writer.write(image)) {
        std::fprintf(stderr, "drawpictures: cannot write %s: %s\n", qPrintable(path),
                     qPrintable(writer.errorString()));
        return false;
    }
    return true;
}

// The icons of both programs at the sizes of the hicolor theme, for the desktop menus.
bool writeIconSet(const QDir& dir) {
    bool ok = true;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString path = dir.filePath(QStringLiteral("%1x%1.png").arg(size));
        ok = writeImage(logoPicture(size), path, "png") && ok;
        const QString suivi = dir.filePath(QStringLiteral("suivi-%1x%1.png").arg(size));
        ok = writeImage(suiviIconPicture(size), suivi, "png") && ok;
    }
    return ok;
}

// Qt's icon plugin is optional; make sure it wrote a real icon that reads back whole.
bool writeIcon(const QImage& image, const QString& path) {
    if (!QImageWriter::supportedImageFormats().contains("ico")) {
        std::fprintf(stderr, "drawpictures: Qt has no icon writer (imageformats/libqico)\n");
        return false;
    }
    if (!writeImage(image, path, "ico"))
        return false;
    QImageReader reader(path);
    const QByteArray format = reader.format(); // only known before reading
    const QImage back = reader.read();
    if (format != "ico" || back.size() != image.size() || !back.hasAlphaChannel()) {
        std::fprintf(stderr, "drawpictures: %s does not read back as a %dx%d icon\n",
                     qPrintable(path), image.width(), image.height());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    // Drawing into images needs fonts but no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    // "--icons [folder]" writes only the icon set (default: packaging/icons).
    QStringList args = QGuiApplication::arguments();
    const bool icons = args.size() > 1 && args.at(1) == QStringLiteral("--icons");
    if (icons)
        args.removeAt(1);
    const QString folder = args.size() > 1 ? args.at(1)
                           : icons         ? QStringLiteral("packaging/icons")
                                           : QStringLiteral("app/pictures");
    QDir dir;
    if (!dir.mkpath(folder)) {
        std::fprintf(stderr, "drawpictures: cannot create %s\n", qPrintable(folder));
        return 1;
    }
    dir.setPath(folder);
    if (icons)
        return writeIconSet(dir) ? 0 : 1;

    bool ok = true;
    auto png = [&](const QImage& image, const QString& name) {
        ok = writeImage(image, dir.filePath(name + QStringLiteral(".png")), "png") && ok;
    };
    // Each picture at 1x, then at 2x and 3x for screens and full screens that show it larger,
    // named as Qt names them ("1u@2x").
    for (int scale = 1; scale <= 3; ++scale) {
        const QString suffix = scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale);
        for (int count = 1; count <= 9; ++count) {
            png(unitsPicture(count, scale), QString::number(count) + u'u' + suffix);
            png(tensPicture(count, scale), QString::number(count) + u'd' + suffix);
        }
        png(startTenPicture(scale), QStringLiteral("start-ten") + suffix);
        png(startSixPicture(scale), QStringLiteral("start-six") + suffix);
        if (scale > 1)
            png(logoPicture(126 * scale), QStringLiteral("logo") + suffix);
    }
    const QImage logo = logoPicture();
    png(logo, QStringLiteral("logo"));
    png(informationPicture(), QStringLiteral("information"));
    ok = writeIcon(logo, dir.filePath(QStringLiteral("MAINICON.ico"))) && ok;
    return ok ? 0 : 1;
}
