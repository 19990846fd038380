// SPDX-License-Identifier: GPL-3.0-or-later
// The window taken to a screen of another pixel ratio, as when it is dragged to a second
// monitor: its pictures read again at that ratio, and back. Two offscreen screens side by side,
// the second at 2x, which the program sets up itself.
#include "testsupport.h"
#include "tform1.h"

#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <QWindow>

namespace {
const QString kPlayer = QStringLiteral("Inès");

constexpr char kScreens[] = R"({"screens": [
    {"name": "window", "x": 0, "y": 0, "width": 1280, "height": 1024, "logicalDpi": 96,
     "logicalBaseDpi": 96, "dpr": 1},
    {"name": "board", "x": 1280, "y": 0, "width": 3840, "height": 2160, "logicalDpi": 96,
     "logicalBaseDpi": 96, "dpr": 2}]})";

QScreen* screenAt(qreal ratio) {
    const QString name = ratio == 2 ? QStringLiteral("board") : QStringLiteral("window");
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->name() == name)
            return screen;
    }
    return nullptr;
}
} // namespace

class TestScreenChange : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void picturesFollowThePixelRatio();
};

void TestScreenChange::initTestCase() {
    QCoreApplication::setApplicationName(QStringLiteral("constellation"));
    QCOMPARE(QGuiApplication::screens().size(), 2);
    QCOMPARE(screenAt(1)->devicePixelRatio(), 1.0);
    QCOMPARE(screenAt(2)->devicePixelRatio(), 2.0);
}

void TestScreenChange::picturesFollowThePixelRatio() {
    Classroom room;
    room.addPupil(kPlayer);
    TForm1& form = room.openShown();
    room.startSeries(kPlayer);
    const QList<QLabel*> boxes{form.Image1, form.Image2, form.Image3};
    const auto ratiosAre = [&](qreal ratio) {
        for (const QLabel* box : boxes) {
            if (box->pixmap().devicePixelRatio() != ratio)
                return false;
        }
        return true;
    };
    // Whichever screen it opened on, to the other, then back.
    const qreal opened = form.devicePixelRatioF();
    QVERIFY(ratiosAre(opened));
    for (const qreal ratio : {3 - opened, opened}) {
        form.windowHandle()->setScreen(screenAt(ratio));
        QTRY_COMPARE(form.devicePixelRatioF(), ratio);
        QVERIFY2(ratiosAre(ratio), qPrintable(QStringLiteral("at %1x").arg(ratio)));
        for (const QLabel* box : boxes)
            QCOMPARE(box->pixmap().size(), box->pixmap().deviceIndependentSize().toSize() * ratio);
    }
}

int main(int argc, char** argv) {
    const QTemporaryDir folder;
    QFile config(folder.filePath(QStringLiteral("screens.json")));
    if (!config.open(QIODevice::WriteOnly) || config.write(kScreens) < 0 || !config.flush())
        qFatal("the screens could not be described");
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toLocal8Bit());
    QApplication app(argc, argv);
    TestScreenChange test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_screenchange.moc"
