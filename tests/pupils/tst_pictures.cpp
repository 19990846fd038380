// SPDX-License-Identifier: GPL-3.0-or-later
// The embedded pictures: sizes, opacity, and dots and bricks where the pupil must see them.
// The expected places are written out here on purpose, independent of the drawing tool.

#include "draw.h"
#include "embedded.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QtEndian>
#include <QtTest>

namespace {

// Five dots in a quincunx on the units lattice, whose places lie 42 pixels apart: columns 67, 109
// and 151, rows from 34 down to 286. The pictures 6u to 9u share these five and add their own
// below, so a change here moves the expected places in all four.
const QList<QPoint> kUpperFive = {{67, 34}, {151, 34}, {109, 76}, {67, 118}, {151, 118}};
// The tens counterpart, as x, y, width and height: two bricks, one in the middle, two more. 6d to
// 9d add to it. The sizes differ by a pixel here and there, so these are places to be matched, not
// multiples of one step.
const QList<QRect> kTensUpperFive = {
    {9, 9, 93, 47}, {218, 9, 93, 47}, {114, 49, 93, 47}, {9, 90, 93, 47}, {218, 90, 93, 47}};
// The four outer bricks of 4d; 5d adds one in the middle.
const QList<QRect> kTensSquare = {
    {9, 20, 146, 76}, {164, 20, 147, 76}, {8, 228, 147, 73}, {164, 228, 147, 73}};

// Compares each channel by itself, bounds included: with the default tolerance a red of 206
// accepts 166 to 246. Alpha plays no part, so opacity has to be tested separately.
bool near(QRgb c, int r, int g, int b, int tolerance = 40) {
    return std::abs(qRed(c) - r) <= tolerance && std::abs(qGreen(c) - g) <= tolerance &&
           std::abs(qBlue(c) - b) <= tolerance;
}

bool isYellow(QRgb c, int tolerance = 40) {
    // Yellow and the brick's yellow-green differ most in red, 255 against 206. The default
    // tolerance asks for a red of at least 215, which the plain brick colour misses by 9; with 24
    // the limit is 231, and a shaded or highlighted brick pixel has further to go before it counts
    // as a dot.
    return near(c, 255, 255, 36, tolerance);
}
bool isBrick(QRgb c) {
    return near(c, 206, 233, 46);
}
bool isLabel(QRgb c) {
    return near(c, 34, 34, 255);
}

// The background's documented range, with a little slack for rounding.
bool isBackground(QRgb c) {
    // A range for each channel instead of a centre and a tolerance, because the background is not
    // one flat colour: (60, 100, 140) passes, a red of 74 does not.
    return qRed(c) >= 45 && qRed(c) <= 73 && qGreen(c) >= 90 && qGreen(c) <= 108 &&
           qBlue(c) >= 131 && qBlue(c) <= 144;
}

// Text for failure messages. Each arg() fills the lowest marker left, so the order of the calls
// must follow the numbers: x, y, red, green, blue.
QString describe(QPoint p, QRgb c) {
    return QStringLiteral("(%1, %2) is RGB(%3, %4, %5)")
        .arg(p.x())
        .arg(p.y())
        .arg(qRed(c))
        .arg(qGreen(c))
        .arg(qBlue(c));
}

// A name that is not embedded gives a null image, which the conversion leaves null, so callers
// check isNull() before they read pixels. The common format lets the pixel tests treat all
// pictures alike.
QImage load(const QString& name) {
    QImage image(QStringLiteral(":/") + name);
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Separate bright yellow blobs; a strict tolerance keeps the yellow-green of a tile apart.
int countDots(const QImage& image) {
    const int w = image.width();
    // One flag for each pixel, row after row: pixel (x, y) is at y * w + x. A flagged pixel
    // already belongs to a counted blob.
    QList<bool> seen(qsizetype(w) * image.height(), false);
    int dots = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < w; ++x) {
            if (seen[y * w + x] || !isYellow(image.pixel(x, y), 24))
                continue;
            // The scan has met the first pixel of a new blob. The loop below flags the whole blob
            // before the scan goes on, so it is counted once.
            ++dots;
            QList<QPoint> todo = {{x, y}};
            seen[y * w + x] = true;
            // A flood fill with its own stack, since recursion over a blob of hundreds of pixels,
            // larger still at 3x, would go deep. Neighbours are taken on four sides, not
            // diagonally: two blobs that touch only at a corner count as two.
            while (!todo.isEmpty()) {
                const QPoint p = todo.takeLast();
                for (QPoint n :
                     {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)}) {
                    // The bounds test must come first. At the left edge x is -1, and y * w - 1
                    // would read the flag of the last pixel of the row above, or lie before the
                    // list on row 0.
                    if (!image.rect().contains(n) || seen[n.y() * w + n.x()] ||
                        !isYellow(image.pixel(n), 24))
                        continue;
                    // Flagged when put on the stack, not when taken off; otherwise a pixel with
                    // several yellow neighbours would be stacked several times.
                    seen[n.y() * w + n.x()] = true;
                    todo.append(n);
                }
            }
        }
    }
    return dots;
}

} // namespace

// Qt Test runs initTestCase first, then each test slot once for each row that the slot of the same
// name ending in _data has added. QFETCH finds a value by its column's name and type, so both
// slots must agree on them. The tests load their own pictures and share no member, so they can
// also be run one at a time.
class TestPictures : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void decodes_data();
    void decodes();
    void noPictureForZero();
    void everyPictureNameIsEmbedded();
    void dots_data();
    void dots();
    void dotCount_data();
    void dotCount();
    void bricks_data();
    void bricks();
    void icon();
    void informationOnWhite();
    void drawnAgainLarger_data();
    void drawnAgainLarger();
    void dotEdgeWidth_data();
    void dotEdgeWidth();
    void sharpPictureForEachScale_data();
    void sharpPictureForEachScale();
};

void TestPictures::initTestCase() {
    // Registers the pictures under ":/" before any test opens one. Qt needs this call when a
    // resource is linked in from a static library, where the linker may drop its automatic
    // registration.
    Q_INIT_RESOURCE(pictures);
}

void TestPictures::decodes_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("opaque");
    for (int d = 1; d <= 9; ++d) {
        // A digit and a letter make the name: "7u" is 220 pixels wide, "7d" 320, and both are 320
        // high.
        const QString units = QString::number(d) + u'u';
        const QString tens = QString::number(d) + u'd';
        QTest::newRow(qPrintable(units)) << units << QSize(220, 320) << true;
        QTest::newRow(qPrintable(tens)) << tens << QSize(320, 320) << true;
    }
    QTest::newRow("start-ten") << QStringLiteral("start-ten") << QSize(320, 320) << true;
    QTest::newRow("start-six") << QStringLiteral("start-six") << QSize(320, 320) << true;
    QTest::newRow("logo") << QStringLiteral("logo") << QSize(126, 126) << false;
    QTest::newRow("information") << QStringLiteral("information") << QSize(60, 60) << false;
}

void TestPictures::decodes() {
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(bool, opaque);

    QImageReader reader(QStringLiteral(":/") + name);
    // The names have no suffix, so the reader must recognise the format from the data itself.
    QCOMPARE(reader.format(), QByteArray("png"));
    // Stored with an alpha channel, so it decodes as ARGB32 even when every pixel is opaque.
    QCOMPARE(reader.imageFormat(), QImage::Format_ARGB32);
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(image.size(), size);
    // The logo and the information picture are checked for format and size only; the rest must
    // have an alpha of 255 at each pixel.
    if (!opaque)
        return;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 255)
                QFAIL(qPrintable(QStringLiteral("(%1, %2) is not opaque").arg(x).arg(y)));
}

void TestPictures::noPictureForZero() {
    QVERIFY(!QFile::exists(QStringLiteral(":/0u")));
    QVERIFY(!QFile::exists(QStringLiteral(":/0d")));
    // Guards the two checks above: if the naming or the registration changed, "0u" and "0d" would
    // be missing for the wrong reason, and this line would fail.
    QVERIFY(QFile::exists(QStringLiteral(":/9u")));
}

// Every picture that the draw names for a quantity is embedded in the program.
void TestPictures::everyPictureNameIsEmbedded() {
    for (int nombre = 1; nombre <= 99; ++nombre) {
        const PictureSides sides = picturesFor(nombre);
        // One side may be empty, not both. The loop below skips an empty name, so without this
        // check a quantity with no picture at all would pass.
        QVERIFY2(!sides.left.isEmpty() || !sides.right.isEmpty(),
                 qPrintable(QString::number(nombre)));
        for (const QString& name : {sides.left, sides.right}) {
            if (!name.isEmpty())
                QVERIFY2(QFile::exists(":/" + name),
                         qPrintable(QStringLiteral("%1 names %2").arg(nombre).arg(name)));
        }
    }
}

void TestPictures::dots_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QList<QPoint>>("centres");
    QTest::addColumn<bool>("onLattice");

    QTest::newRow("1u") << "1u" << QList<QPoint>{{109, 160}} << true;
    QTest::newRow("2u") << "2u" << QList<QPoint>{{67, 118}, {151, 202}} << true;
    QTest::newRow("3u") << "3u" << QList<QPoint>{{67, 118}, {109, 160}, {151, 202}} << true;
    QTest::newRow("4u") << "4u" << QList<QPoint>{{67, 118}, {151, 118}, {67, 202}, {151, 202}}
                        << true;
    QTest::newRow("5u") << "5u"
                        << QList<QPoint>{{67, 118}, {151, 118}, {67, 202}, {151, 202}, {109, 160}}
                        << true;
    // The + joins the two lists before << adds the result as one column: the shared five and one
    // more make six centres.
    QTest::newRow("6u") << "6u" << kUpperFive + QList<QPoint>{{109, 244}} << true;
    QTest::newRow("7u") << "7u" << kUpperFive + QList<QPoint>{{67, 202}, {151, 286}} << true;
    QTest::newRow("8u") << "8u" << kUpperFive + QList<QPoint>{{67, 202}, {109, 244}, {151, 286}}
                        << true;
    QTest::newRow("9u") << "9u"
                        << kUpperFive + QList<QPoint>{{67, 202}, {151, 202}, {67, 286}, {151, 286}}
                        << true;
    // These dots are not on the 42-pixel lattice, so the row turns off the check of the empty
    // places.
    QTest::newRow("start-six") << "start-six" << QList<QPoint>{{123, 50},  {216, 50},  {169, 87},
                                                               {123, 123}, {216, 123}, {170, 233}}
                               << false;
}

// Each dot is yellow at its centre and about 30 px across; on the units lattice every place
// without a dot shows the background, so a dot drawn in the wrong place fails.
void TestPictures::dots() {
    QFETCH(QString, name);
    QFETCH(QList<QPoint>, centres);
    QFETCH(bool, onLattice);

    const QImage image = load(name);
    QVERIFY(!image.isNull());
    for (const QPoint& c : centres) {
        // The centre and four points 11 pixels from it, inside a radius of about 15. A dot shifted
        // by several pixels leaves one of them outside, which the centre alone would not show.
        for (QPoint inside :
             {c, c + QPoint(11, 0), c - QPoint(11, 0), c + QPoint(0, 11), c - QPoint(0, 11)})
            QVERIFY2(isYellow(image.pixel(inside)),
                     qPrintable(describe(inside, image.pixel(inside))));
        // Left of and below the dot, where its shadow does not fall.
        for (QPoint outside : {c - QPoint(20, 0), c + QPoint(0, 20)})
            QVERIFY2(isBackground(image.pixel(outside)),
                     qPrintable(describe(outside, image.pixel(outside))));
    }
    if (!onLattice)
        return;
    // Three columns and seven rows, 21 places. For "1u", with its one dot at (109, 160), the other
    // 20 must show the background.
    for (int x : {67, 109, 151}) {
        for (int y = 34; y <= 286; y += 42) {
            const QPoint p(x, y);
            if (!centres.contains(p))
                QVERIFY2(isBackground(image.pixel(p)), qPrintable(describe(p, image.pixel(p))));
        }
    }
}

void TestPictures::dotCount_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("count");
    for (int d = 1; d <= 9; ++d) {
        const QString units = QString::number(d) + u'u';
        QTest::newRow(qPrintable(units)) << units << d;
    }
    // The other tens pictures are left out here, since bricks_data expects a "10" on them instead
    // of dots; drawnAgainLarger still compares their counts between sizes.
    QTest::newRow("1d") << QStringLiteral("1d") << 10;
    QTest::newRow("start-ten") << QStringLiteral("start-ten") << 10;
    QTest::newRow("start-six") << QStringLiteral("start-six") << 6;
}

// No stray or merged dots anywhere in the picture.
void TestPictures::dotCount() {
    QFETCH(QString, name);
    QFETCH(int, count);
    const QImage image = load(name);
    QVERIFY(!image.isNull());
    QCOMPARE(countDots(image), count);
}

void TestPictures::bricks_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QList<QRect>>("bricks");
    QTest::addColumn<bool>("labelled");

    // Not labelled: dotCount_data expects ten dots on this brick, as on that of start-ten.
    QTest::newRow("1d") << "1d" << QList<QRect>{{83, 6, 153, 308}} << false;
    QTest::newRow("2d") << "2d" << QList<QRect>{{22, 10, 276, 139}, {22, 173, 276, 138}} << true;
    QTest::newRow("3d") << "3d"
                        << QList<QRect>{{16, 8, 188, 97}, {66, 113, 188, 94}, {116, 219, 188, 94}}
                        << true;
    QTest::newRow("4d") << "4d" << kTensSquare << true;
    QTest::newRow("5d") << "5d" << kTensSquare + QList<QRect>{{86, 124, 147, 73}} << true;
    QTest::newRow("6d") << "6d" << kTensUpperFive + QList<QRect>{{114, 225, 92, 46}} << true;
    QTest::newRow("7d") << "7d"
                        << kTensUpperFive + QList<QRect>{{9, 266, 92, 45}, {218, 265, 93, 47}}
                        << true;
    QTest::newRow("8d") << "8d"
                        << kTensUpperFive + QList<QRect>{{9, 185, 91, 45},
                                                         {114, 225, 92, 46},
                                                         {218, 265, 93, 47}}
                        << true;
    QTest::newRow("9d") << "9d"
                        << kTensUpperFive + QList<QRect>{{9, 185, 91, 45},
                                                         {218, 185, 93, 46},
                                                         {9, 266, 91, 45},
                                                         {218, 265, 93, 47}}
                        << true;
    QTest::newRow("start-ten") << "start-ten" << QList<QRect>{{103, 59, 114, 203}} << false;
}

// Each brick is mostly yellow-green inside, right up to its corners, and carries the blue
// "10" when it should; the background away from every brick and its shadow stays slate blue.
void TestPictures::bricks() {
    QFETCH(QString, name);
    QFETCH(QList<QRect>, bricks);
    QFETCH(bool, labelled);

    const QImage image = load(name);
    QVERIFY(!image.isNull());
    for (const QRect& brick : bricks) {
        // Six pixels in from each side, clear of the brick's border. QRect's right() and bottom()
        // lie inside the rectangle, so the loops below run up to and including them.
        const QRect inner = brick.adjusted(6, 6, -6, -6);
        for (QPoint corner :
             {inner.topLeft(), inner.topRight(), inner.bottomLeft(), inner.bottomRight()})
            QVERIFY2(isBrick(image.pixel(corner)),
                     qPrintable(describe(corner, image.pixel(corner))));

        int brickPixels = 0;
        int labelPixels = 0;
        for (int y = inner.top(); y <= inner.bottom(); ++y) {
            for (int x = inner.left(); x <= inner.right(); ++x) {
                brickPixels += isBrick(image.pixel(x, y));
                labelPixels += isLabel(image.pixel(x, y));
            }
        }
        // The limits are in whole numbers to avoid rounding. The 92 x 46 brick of "6d" has an
        // inner area of 80 x 34 = 2720 pixels: more than 1360 must be yellow-green and, for the
        // label's 4 percent, at least 109 blue.
        const int area = inner.width() * inner.height();
        QVERIFY2(brickPixels * 2 > area,
                 qPrintable(QStringLiteral("only %1 of %2 pixels of the brick at (%3, %4) are "
                                           "yellow-green")
                                .arg(brickPixels)
                                .arg(area)
                                .arg(brick.left())
                                .arg(brick.top())));
        if (labelled)
            QVERIFY2(labelPixels * 100 >= area * 4,
                     qPrintable(QStringLiteral("no \"10\" on the brick at (%1, %2)")
                                    .arg(brick.left())
                                    .arg(brick.top())));
        else
            QCOMPARE(labelPixels, 0);
    }

    // Samples every eighth pixel, 40 x 40 points on a tens picture. Points within 12 pixels of a
    // brick are skipped, which leaves room for its shadow.
    int checked = 0;
    for (int y = 2; y < image.height(); y += 8) {
        for (int x = 2; x < image.width(); x += 8) {
            const QPoint p(x, y);
            const bool nearBrick = std::any_of(bricks.begin(), bricks.end(), [p](const QRect& b) {
                return b.adjusted(-12, -12, 12, 12).contains(p);
            });
            if (nearBrick)
                continue;
            QVERIFY2(isBackground(image.pixel(p)), qPrintable(describe(p, image.pixel(p))));
            ++checked;
        }
    }
    // Without this, rectangles that covered all the sampled points would let the background check
    // pass without looking at one.
    QVERIFY(checked > 0);
}

// One image of 126 x 126 at 32 bits per pixel, as the icon file's own directory says.
void TestPictures::icon() {
    QFile file(QStringLiteral(":/MAINICON"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The file header takes 6 bytes and its one directory entry 16, so this keeps the reads below,
    // up to offset 13, within the data.
    QVERIFY(bytes.size() > 22);
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    QCOMPARE(qFromLittleEndian<quint16>(data + 2), quint16(1)); // an icon, not a cursor
    QCOMPARE(qFromLittleEndian<quint16>(data + 4), quint16(1)); // one image
    // Width and height take one byte each in the directory entry, which starts at offset 6; the
    // bit depth is 6 bytes further on.
    QCOMPARE(int(data[6]), 126);
    QCOMPARE(int(data[7]), 126);
    QCOMPARE(qFromLittleEndian<quint16>(data + 12), quint16(32));

    // The directory only claims a size and a depth; decoding the image checks that the data
    // agrees.
    QImageReader reader(QStringLiteral(":/MAINICON"));
    QCOMPARE(reader.format(), QByteArray("ico"));
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(image.size(), QSize(126, 126));
    QCOMPARE(image.depth(), 32);
    QVERIFY(image.hasAlphaChannel());
}

// A magenta sphere on white: the corners are white, the sphere's left flank magenta.
void TestPictures::informationOnWhite() {
    const QImage image = load(QStringLiteral("information"));
    QVERIFY(!image.isNull());
    for (QPoint corner : {QPoint(0, 0), QPoint(59, 0), QPoint(0, 59), QPoint(59, 59)})
        QVERIFY2(near(image.pixel(corner), 255, 255, 255, 8),
                 qPrintable(describe(corner, image.pixel(corner))));
    const QRgb flank = image.pixel(12, 30);
    QVERIFY2(qRed(flank) > 150 && qBlue(flank) > 120 && qGreen(flank) < 100,
             qPrintable(describe(QPoint(12, 30), flank)));
}

void TestPictures::drawnAgainLarger_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("ratio");
    // "information" is not in the list, so no larger drawing of it is expected. The 21 names at
    // two ratios give 42 rows.
    QStringList names{"start-ten", "start-six", "logo"};
    for (int d = 1; d <= 9; ++d)
        names << QString::number(d) + u'u' << QString::number(d) + u'd';
    for (const QString& name : names) {
        for (int ratio : {2, 3})
            QTest::newRow(qPrintable(QStringLiteral("%1@%2x").arg(name).arg(ratio)))
                << name << ratio;
    }
}

// The same picture, from the same geometry: ratio times as large, as many dots, opaque where
// the 1x one is.
void TestPictures::drawnAgainLarger() {
    QFETCH(QString, name);
    QFETCH(int, ratio);
    const QImage small = load(name);
    const QImage large = load(QStringLiteral("%1@%2x").arg(name).arg(ratio));
    QVERIFY(!large.isNull());
    QCOMPARE(large.size(), small.size() * ratio);
    // Both sizes go through the same count, so the test needs no number of its own, even for
    // pictures that dotCount leaves out.
    QCOMPARE(countDots(large), countDots(small));
    if (name == QStringLiteral("logo"))
        return;
    for (int y = 0; y < large.height(); ++y)
        for (int x = 0; x < large.width(); ++x)
            if (qAlpha(large.pixel(x, y)) != 255)
                QFAIL(qPrintable(QStringLiteral("(%1, %2) is not opaque").arg(x).arg(y)));
}

void TestPictures::dotEdgeWidth_data() {
    QTest::addColumn<int>("ratio");
    QTest::newRow("1x") << 1;
    QTest::newRow("2x") << 2;
    QTest::newRow("3x") << 3;
}

// Across the left edge of the dot of "1u", where no shadow falls, the pixels between the
// background and the dot's yellow: an anti-aliased edge two pixels wide at most at every size,
// not a 1x edge enlarged.
void TestPictures::dotEdgeWidth() {
    QFETCH(int, ratio);
    const QString name = ratio == 1 ? QStringLiteral("1u") : QStringLiteral("1u@%1x").arg(ratio);
    const QImage image = load(name);
    QVERIFY(!image.isNull());
    // The middle of the block of pixels that 1x pixel (109, 160) becomes: (219, 321) at 2x, (328,
    // 481) at 3x, unchanged at 1x.
    const int y = 160 * ratio + ratio / 2;
    const int centre = 109 * ratio + ratio / 2;
    QVERIFY(isYellow(image.pixel(centre, y), 24));
    int x = centre;
    // Walks left to the first pixel that is not yellow; the next loop goes on from there to the
    // first background pixel, counting the blend between. The x > 0 tests stop both at the
    // picture's border.
    while (x > 0 && isYellow(image.pixel(x, y), 24))
        --x;
    int edge = 0;
    while (x > 0 && !isBackground(image.pixel(x, y))) {
        ++edge;
        --x;
    }
    QVERIFY2(edge <= 2, qPrintable(QStringLiteral("an edge %1 pixels wide").arg(edge)));
    // The dot stays 30 pixels across at 1x, in proportion at each size.
    const int radius = centre - x - edge;
    // The radius counts the yellow pixels from the centre to the edge, the centre included: 12 to
    // 16 pass at 1x, 25 to 31 at 2x, 38 to 46 at 3x.
    QVERIFY2(qAbs(radius - 14 * ratio) <= ratio + 1, qPrintable(QString::number(radius)));
}

void TestPictures::sharpPictureForEachScale_data() {
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<int>("ratio");
    // The rows follow the scale rounded up and kept between 1 and 3: 1.15 takes the 2x drawing and
    // scales it down rather than enlarge the 1x one, and 3.3 stays with 3x, the largest.
    QTest::newRow("smaller") << 0.89 << 1;
    QTest::newRow("1x") << 1.0 << 1;
    QTest::newRow("full screen on 1366 x 768") << 1.15 << 2;
    QTest::newRow("full screen on 1920 x 1080") << 1.63 << 2;
    QTest::newRow("2x") << 2.0 << 2;
    QTest::newRow("full screen on 4K") << 3.3 << 3;
}

// The finest drawing that the scale calls for, keeping its 1x size on the window.
void TestPictures::sharpPictureForEachScale() {
    QFETCH(qreal, scale);
    QFETCH(int, ratio);
    const QPixmap picture = sharpPicture(QStringLiteral("4u"), scale);
    QCOMPARE(picture.devicePixelRatio(), qreal(ratio));
    // size() counts real pixels and deviceIndependentSize() divides them by the ratio: at 2x, 440
    // x 640 pixels still take 220 x 320 on the window.
    QCOMPARE(picture.size(), QSize(220, 320) * ratio);
    QCOMPARE(picture.deviceIndependentSize(), QSizeF(220, 320));
    // Equal keys mean the same shared pixmap, so at 1x sharpPicture must hand out the embedded
    // picture itself, not a copy decoded or scaled again.
    if (ratio == 1)
        QCOMPARE(picture.cacheKey(), embeddedPicture(QStringLiteral("4u")).cacheKey());
}

// QPixmap needs a GUI application object, which this macro's main() creates before it runs the
// slots.
QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
