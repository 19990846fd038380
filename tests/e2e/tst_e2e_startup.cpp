// SPDX-License-Identifier: GPL-3.0-or-later
// The real program at start-up under Xvfb: its window, title, colours and data folder.

#include "places.h"
#include "screen.h"
#include "session.h"

#include <QDir>
#include <QtTest>
#include <memory>
#include <optional>

using namespace places;

class TestStartup : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void title();
    void clientAreaUnderTheMenuBar();
    void colours_data();
    void colours();
    void dataFolder();

private:
    std::unique_ptr<Session> session;
    QImage shot;
    bool failed = false;
};

void TestStartup::initTestCase() {
    session = std::make_unique<Session>();
    QVERIFY_THROWS_NO_EXCEPTION([this] {
        session->start();
        // Shown is not yet painted: wait for the entry panel's colour.
        const QRect bare = session->onScreen(kEntreeBare);
        shot = *waitFor(
            [&]() -> std::optional<QImage> {
                QImage image = session->screenshot();
                if (!firstMismatch(image, bare, kEntreeColour).isEmpty())
                    return std::nullopt;
                return image;
            },
            10000, QStringLiteral("the entry panel to be painted"));
    }());
}

void TestStartup::cleanup() {
    failed = failed || QTest::currentTestFailed();
}

void TestStartup::cleanupTestCase() {
    // A null screenshot: the start-up itself failed.
    if (failed || shot.isNull())
        session->saveScreenshot(QStringLiteral("e2e_startup-failure.png"));
    session.reset();
}

void TestStartup::title() {
    QString title;
    QVERIFY_THROWS_NO_EXCEPTION(title = session->title(session->mainWindow()));
    QCOMPARE(title, QStringLiteral("Identifier une quantité en constellation de type domino."));
}

void TestStartup::clientAreaUnderTheMenuBar() {
    const QRect window = session->windowGeometry();
    QCOMPARE(window.width(), kClient.width());
    // The background's black outline is the first row under the menu bar.
    const int x = window.left() + 4;
    int menuBar = 0;
    while (menuBar < window.height() && shot.pixel(x, window.top() + menuBar) != kOutline)
        ++menuBar;
    QVERIFY2(menuBar > 0 && menuBar < window.height(), "no menu bar above the client area");
    QCOMPARE(window.height() - menuBar, kClient.height());
    // Placed by the program itself: no window manager runs here.
    const QPoint offCentre = window.center() - shot.rect().center();
    QVERIFY2(qAbs(offCentre.x()) <= 1 && qAbs(offCentre.y()) <= 1,
             qPrintable(QStringLiteral("the window is %1, %2 pixels off the screen's centre")
                            .arg(offCentre.x())
                            .arg(offCentre.y())));
}

void TestStartup::colours_data() {
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRgb>("colour");

    // The entry panel leaves a margin of the background: 8 left, 7 right, 6 above, 8 below.
    QTest::newRow("left margin") << QRect(1, 1, 7, 649) << kBackground;
    QTest::newRow("right margin") << QRect(893, 1, 6, 649) << kBackground;
    QTest::newRow("top margin") << QRect(1, 1, 898, 5) << kBackground;
    QTest::newRow("bottom margin") << QRect(1, 642, 898, 8) << kBackground;
    // The background is as high as the whole window: its bottom edge is cut off.
    QTest::newRow("outline left") << QRect(0, 0, 1, 650) << kOutline;
    QTest::newRow("outline top") << QRect(0, 0, 900, 1) << kOutline;
    QTest::newRow("outline right") << QRect(899, 0, 1, 650) << kOutline;
    // The entry panel's edges, free of its controls, meet the margins exactly.
    const QRect entree = kEntreeRect;
    QTest::newRow("entry panel left edge")
        << QRect(entree.left(), entree.top(), 3, 636) << kEntreeColour;
    QTest::newRow("entry panel right edge")
        << QRect(entree.right() - 2, entree.top(), 3, 636) << kEntreeColour;
    QTest::newRow("entry panel top edge")
        << QRect(entree.left(), entree.top(), 885, 3) << kEntreeColour;
    QTest::newRow("entry panel bottom edge")
        << QRect(entree.left(), entree.bottom() - 2, 885, 3) << kEntreeColour;
    QTest::newRow("entry panel inside") << kEntreeBare << kEntreeColour;
}

void TestStartup::colours() {
    QFETCH(QRect, area);
    QFETCH(QRgb, colour);
    const QString mismatch = firstMismatch(shot, session->onScreen(area), colour);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

void TestStartup::dataFolder() {
    const QDir data(session->folder() + QStringLiteral("/Eleves/KAZOU"));
    QVERIFY2(data.exists(), "./Eleves/KAZOU/ was not created in the working folder");
    QCOMPARE(data.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_e2e_startup.moc"
