// SPDX-License-Identifier: GPL-3.0-or-later
// "Options › Plein écran" and the screens too small for the window: the client area drawn
// scaled, whole and centred, its components where they stand; with the keypad, the exercise
// leaving a band that the keypad fills; left by F11 or, on the entry screen, Escape; remembered
// for the computer. The offscreen platform's screen is 800 x 600.
#include "keypad.h"
#include "layout.h"
#include "scaledview.h"
#include "testsupport.h"
#include "tform1.h"

#include <QGraphicsProxyWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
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

// Where the view draws its client, in the view's own pixels; the polygon's bounds hold its
// far corner's pixel too.
QRect drawnClient(const ScaledView& view, const QWidget* client) {
    return view.mapFromScene(client->graphicsProxyWidget()->sceneBoundingRect())
        .boundingRect()
        .adjusted(0, 0, -1, -1)
        .translated(view.viewport()->pos());
}

// The keys' outline in the keypad, each key's side at least a child's finger.
QRect keysOf(const Keypad& keypad) {
    QRect keys;
    for (const QPushButton* key : keypad.findChildren<QPushButton*>()) {
        [&] {
            QVERIFY2(key->width() >= Keypad::kSmallestKeySize &&
                         key->height() >= Keypad::kSmallestKeySize,
                     qPrintable(QStringLiteral("%1: %2 x %3")
                                    .arg(key->text())
                                    .arg(key->width())
                                    .arg(key->height())));
        }();
        keys |= key->geometry();
    }
    return keys;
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
    void keypadFillsTheSideBand_data();
    void keypadFillsTheSideBand();
    void keypadInTheBandInFullScreen();
    void leftAsItWas();
    void keypadBackAtItsPlace();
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
    QTest::newRow("the keypad chosen, then put away") << true;
}

void TestScreens::fullScreenScalesTheClient() {
    QFETCH(bool, keypad);
    Classroom room;
    TForm1& form = room.openShown();
    form.KeypadItem->setChecked(keypad);
    form.KeypadItem->setChecked(false);
    const QSize client = kClientSize;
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

void TestScreens::keypadFillsTheSideBand_data() {
    QTest::addColumn<QSize>("screen");
    // Whether the exercise had to be drawn smaller than the screen's height allows.
    QTest::addColumn<bool>("narrowed");
    QTest::newRow("1920 x 1080") << QSize(1920, 1080) << false;
    QTest::newRow("1366 x 768") << QSize(1366, 768) << false;
    QTest::newRow("1024 x 768") << QSize(1024, 768) << true;
    QTest::newRow("800 x 600") << QSize(800, 600) << true;
}

// The view as full screen has it under the menu bar, at the size of screens of every shape.
void TestScreens::keypadFillsTheSideBand() {
    QFETCH(QSize, screen);
    QFETCH(bool, narrowed);
    constexpr int kMenu = 24;
    auto* client = new QWidget;
    client->resize(kClientSize);
    ScaledView view(client, QColor(0xFB, 0xB1, 0xFC), {});
    auto* keypad = new Keypad;
    view.setSide(keypad);
    view.resize(screen - QSize(0, kMenu));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QCOMPARE(keypad->parentWidget(), &view);
    QVERIFY(keypad->isVisible());

    const QRect area = view.rect();
    const QRect drawn = drawnClient(view, client);
    const QRect band = keypad->geometry();
    const QString where = QStringLiteral("the exercise at %1, %2, %3 x %4, the keypad at %5, %6, "
                                         "%7 x %8")
                              .arg(drawn.x())
                              .arg(drawn.y())
                              .arg(drawn.width())
                              .arg(drawn.height())
                              .arg(band.x())
                              .arg(band.y())
                              .arg(band.width())
                              .arg(band.height());
    QVERIFY2(area.contains(band) && area.contains(drawn), qPrintable(where));
    // The band is all the exercise leaves, right of it.
    QVERIFY2(qAbs(band.left() - drawn.right() - 1) <= 1 && band.right() == area.right(),
             qPrintable(where));
    QCOMPARE(band.height(), area.height());
    const qreal tallest = qreal(area.height()) / kClientSize.height();
    if (narrowed)
        QVERIFY2(qAbs(band.width() - keypad->minimumSizeHint().width()) <= 1, qPrintable(where));
    else
        QVERIFY2(qAbs(view.scale() - tallest) < 0.002, qPrintable(where));
    QVERIFY(view.scale() <= tallest + 0.002);

    // Its keys as large as the band allows, in their proportions, centred in it.
    const QRect keys = keysOf(*keypad).translated(band.topLeft());
    const QSize own = keypad->sizeHint();
    const qreal grown =
        std::min(qreal(band.width()) / own.width(), qreal(band.height()) / own.height());
    const auto* five = keypad->findChild<QPushButton*>(QStringLiteral("Keypad 5"));
    QVERIFY(qAbs(five->width() - Keypad::kKeySize * grown) <= 1);
    QVERIFY(qAbs(five->height() - Keypad::kKeySize * grown) <= 1);
    QCOMPARE(five->font().pixelSize(), qRound(32 * grown));
    QVERIFY2(qAbs((keys.top() - band.top()) - (band.bottom() - keys.bottom())) <= 2,
             qPrintable(where));
    QVERIFY(!keys.intersects(drawn));
}

// The window's keypad goes to the band, where it types as ever; the client keeps the exercise
// only, its components where they stand.
void TestScreens::keypadInTheBandInFullScreen() {
    Classroom room;
    room.addPupil(kPlayer);
    TForm1& form = room.openShown();
    form.KeypadItem->setChecked(true);
    Keypad* keypad = form.keypad;
    // The exercise's components; the window's surface follows the client's width.
    const auto exercise = [&] {
        QHash<QString, QRect> places = placesOf(form);
        places.removeIf([](const auto& place) {
            return place.key().startsWith(QStringLiteral("Keypad")) ||
                   place.key() == QStringLiteral("Shape2");
        });
        return places;
    };
    const QHash<QString, QRect> before = exercise();
    form.FullScreenItem->setChecked(true);
    QTRY_COMPARE(form.size(), form.screen()->geometry().size());
    QCoreApplication::sendPostedEvents();
    QCOMPARE(form.keypad, keypad);
    QCOMPARE(keypad->parentWidget(), form.scaledView);
    QVERIFY(keypad->isVisible());
    QCOMPARE(form.clientArea->size(), kClientSize);
    QCOMPARE(exercise(), before);
    const QRect view(form.scaledView->mapTo(&form, QPoint()), form.scaledView->size());
    const QRect band(keypad->mapTo(&form, QPoint()), keypad->size());
    QVERIFY(view.contains(band));
    QVERIFY(band.left() > drawnClient(*form.scaledView, form.clientArea).right());
    keysOf(*keypad);

    room.startSeries(kPlayer);
    QVERIFY(keypad->isEnabled());
    for (const char* name : {"4", "2", "Effacer", "7"})
        keypad->findChild<QPushButton*>(QStringLiteral("Keypad ") + QLatin1String(name))->click();
    QCOMPARE(form.Edit1->text(), QStringLiteral("47"));
    // Put away in full screen, the exercise has the screen to itself.
    form.KeypadItem->setChecked(false);
    QVERIFY(!keypad->isVisibleTo(&form));
    const QWidget* viewport = form.scaledView->viewport();
    QTRY_COMPARE(viewport->width(), form.scaledView->width());
    QVERIFY(qFuzzyCompare(form.scaledView->scale(),
                          std::min(qreal(viewport->width()) / kClientSize.width(),
                                   qreal(viewport->height()) / kClientSize.height())));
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

// Back from the band, the keypad stands where it stood, its keys as they were.
void TestScreens::keypadBackAtItsPlace() {
    Classroom room;
    TForm1& form = room.openShown();
    form.KeypadItem->setChecked(true);
    const auto keysNow = [&] {
        QList<std::pair<QRect, int>> keys;
        for (const QPushButton* key : form.keypad->findChildren<QPushButton*>())
            keys.append({key->geometry(), key->font().pixelSize()});
        return keys;
    };
    const auto keys = keysNow();
    const QList<QWidget*> order = form.clientArea->findChildren<QWidget*>();
    form.FullScreenItem->setChecked(true);
    QTRY_COMPARE(form.size(), form.screen()->geometry().size());
    form.FullScreenItem->setChecked(false);
    QCOMPARE(form.centralWidget(), form.clientArea);
    QCOMPARE(form.keypad->parentWidget(), form.clientArea);
    QVERIFY(form.keypad->isVisible());
    QCOMPARE(form.keypad->geometry(), placementOf("Keypad"));
    QTRY_COMPARE(form.width(), kClientWithKeypadSize.width());
    QCOMPARE(form.clientArea->size(), kClientWithKeypadSize);
    QCOMPARE(keysNow(), keys);
    QCOMPARE(form.clientArea->findChildren<QWidget*>(), order);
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
