// SPDX-License-Identifier: GPL-3.0-or-later
// "Options › Plein écran" and the screens too small for the window: the client area drawn
// scaled, whole and centred, its components where they stand; left by F11 or, on the entry
// screen, Escape; remembered for the computer. The offscreen platform's screen is 800 x 600.
#include "layout.h"
#include "scaledview.h"
#include "testsupport.h"
#include "tform1.h"

#include <QGraphicsProxyWidget>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

namespace {
const QString kPlayer = QStringLiteral("Lina");

QHash<QString, QRect> placesOf(TForm1& form) {
    QHash<QString, QRect> places;
    for (QWidget* widget : form.clientArea->findChildren<QWidget*>()) {
        if (!widget->objectName().isEmpty())
            places.insert(widget->objectName(), widget->geometry());
    }
    return places;
}

QStringList actionTexts(const QWidget* menu) {
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts.append(action->text());
    return texts;
}
} // namespace

class TestScreens : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("constellation")); }
    void optionsMenu();
    void fullScreenScalesTheClient_data();
    void fullScreenScalesTheClient();
    void leftAsItWas();
    void escapeLeavesOnTheEntryScreen();
    void rememberedForTheComputer();
    void fitsASmallScreen();
};

void TestScreens::optionsMenu() {
    Classroom room;
    TForm1& form = room.open();
    QCOMPARE(actionTexts(form.OptionsMenu),
             QStringList({"Plein écran", "Clavier à l'écran", "Dire les nombres"}));
    QVERIFY(form.FullScreenItem->isCheckable());
    QVERIFY(!form.FullScreenItem->isChecked());
    QCOMPARE(form.FullScreenItem->shortcut(), QKeySequence(Qt::Key_F11));
    QCOMPARE(form.centralWidget(), form.clientArea);
}

void TestScreens::fullScreenScalesTheClient_data() {
    QTest::addColumn<bool>("keypad");
    QTest::newRow("the exercise") << false;
    QTest::newRow("with the keypad") << true;
}

void TestScreens::fullScreenScalesTheClient() {
    QFETCH(bool, keypad);
    Classroom room;
    TForm1& form = room.openShown();
    form.KeypadItem->setChecked(keypad);
    const QSize client = keypad ? kClientWithKeypadSize : kClientSize;
    const QHash<QString, QRect> before = placesOf(form);
    form.FullScreenItem->setChecked(true);
    QVERIFY(form.isFullScreen());
    QVERIFY(form.scaledView != nullptr);
    QCOMPARE(form.centralWidget(), form.scaledView);
    QTRY_COMPARE(form.size(), form.screen()->geometry().size());
    QCoreApplication::sendPostedEvents();
    QCOMPARE(form.clientArea->size(), client);
    QCOMPARE(placesOf(form), before);
    // Uniform, as large as the view allows, and centred.
    const QWidget* view = form.scaledView->viewport();
    const qreal scale = form.scaledView->scale();
    QVERIFY(qFuzzyCompare(scale, std::min(qreal(view->width()) / client.width(),
                                          qreal(view->height()) / client.height())));
    const QRect drawn =
        form.scaledView->mapFromScene(form.clientArea->graphicsProxyWidget()->sceneBoundingRect())
            .boundingRect();
    QVERIFY2(qAbs(drawn.left() - (view->width() - drawn.right() - 1)) <= 2 &&
                 qAbs(drawn.top() - (view->height() - drawn.bottom() - 1)) <= 2,
             qPrintable(QStringLiteral("drawn at %1, %2").arg(drawn.left()).arg(drawn.top())));
    QCOMPARE(form.scaledView->backgroundBrush().color(), QColor(0xFB, 0xB1, 0xFC));
}

// Out of full screen, the window is as it was: its own client, at its size.
void TestScreens::leftAsItWas() {
    Classroom room;
    TForm1& form = room.openShown();
    const QList<QWidget*> order = form.clientArea->findChildren<QWidget*>();
    form.FullScreenItem->setChecked(true);
    form.FullScreenItem->setChecked(false);
    QVERIFY(!form.isFullScreen());
    QCOMPARE(form.scaledView, nullptr);
    QCOMPARE(form.centralWidget(), form.clientArea);
    QCOMPARE(form.clientArea->findChildren<QWidget*>(), order);
    QTRY_COMPARE(form.width(), kClientSize.width());
    QCOMPARE(form.height(), kClientSize.height() + form.MainMenu1->sizeHint().height());
    QTRY_COMPARE(form.Shape2->size(), form.size());
}

void TestScreens::escapeLeavesOnTheEntryScreen() {
    Classroom room;
    room.addPupil(kPlayer);
    TForm1& form = room.openShown();
    form.FullScreenItem->setChecked(true);
    room.startSeries(kPlayer);
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // As the keyboard sends them: to the window, which hands them to the focused field.
    QTest::keyClick(form.windowHandle(), Qt::Key_Escape);
    QVERIFY(form.FullScreenItem->isChecked());
    form.MenuItem6->trigger(); // "Changer de joueur": the entry screen
    QVERIFY(form.Entree->isVisible());
    form.Edit2->setFocus();
    QTest::keyClick(form.windowHandle(), Qt::Key_Escape);
    QVERIFY(!form.FullScreenItem->isChecked());
    QVERIFY(!form.isFullScreen());
}

void TestScreens::rememberedForTheComputer() {
    Classroom room;
    room.open().FullScreenItem->setChecked(true);
    TForm1& again = room.open();
    QVERIFY(again.FullScreenItem->isChecked());
    QVERIFY(again.scaledView != nullptr);
    again.show();
    QVERIFY(QTest::qWaitForWindowExposed(&again));
    QVERIFY(again.isFullScreen());
}

// The program's start-up keeps the window on its screen: smaller, all of it, scaled alike.
void TestScreens::fitsASmallScreen() {
    Classroom room;
    TForm1& form = room.open();
    form.keepOnScreen();
    const QRect screen = form.screen()->availableGeometry();
    QVERIFY2(screen.width() < kClientSize.width(), "the test wants a screen smaller than 900");
    QVERIFY(form.scaledView != nullptr);
    QVERIFY(form.width() <= screen.width() && form.height() <= screen.height());
    const qreal scale = std::min(qreal(screen.width()) / kClientSize.width(),
                                 qreal(screen.height() - form.MainMenu1->sizeHint().height()) /
                                     kClientSize.height());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_VERIFY2(qAbs(form.scaledView->scale() - scale) < 0.01,
                 qPrintable(QStringLiteral("%1 for %2, in %3 x %4")
                                .arg(form.scaledView->scale())
                                .arg(scale)
                                .arg(form.width())
                                .arg(form.height())));
    QVERIFY(scale >= kSmallestScale);
    QCOMPARE(form.clientArea->size(), kClientSize);
}

QTEST_MAIN(TestScreens)
#include "tst_screens.moc"
