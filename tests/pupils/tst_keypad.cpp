// SPDX-License-Identifier: GPL-3.0-or-later
// The on-screen keypad of "Options › Clavier à l'écran": off unless chosen, remembered for the
// computer, beside the exercise, which stays where it stands; its keys type into the answer
// field as the keyboard does, by clicks alone, in a window and in full screen alike.
#include "keypad.h"
#include "layout.h"
#include "testsupport.h"
#include "tform1.h"

#include "messagebox.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QFrame>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>

namespace {
const QString kPlayer = QStringLiteral("Nina");
const QStringList kKeys{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "Effacer", "Valider"};

QPushButton* key(TForm1& form, const QString& name) {
    return form.keypad->findChild<QPushButton*>(QStringLiteral("Keypad ") + name);
}

void click(TForm1& form, const QString& keys) {
    for (const QString& name : keys.split(u' '))
        key(form, name)->click();
}

// The box the window shows inside itself, if one is open.
QFrame* boxInside(TForm1& form) {
    return form.clientArea->findChild<QFrame*>(QStringLiteral("BoxFrame"));
}

QHash<QString, QRect> placesOf(TForm1& form) {
    QHash<QString, QRect> places;
    for (QWidget* widget : form.centralWidget()->findChildren<QWidget*>()) {
        if (!widget->objectName().isEmpty() && widget != form.Shape2)
            places.insert(widget->objectName(), widget->geometry());
    }
    return places;
}

void showKeypad(TForm1& form) {
    form.KeypadItem->setChecked(true);
    QVERIFY(form.keypad != nullptr);
    QVERIFY(form.keypad->isVisibleTo(&form));
}
} // namespace

class TestKeypad : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("constellation")); }
    void offUnlessChosen();
    void rememberedForTheComputer();
    void standsBesideTheExercise();
    void keysForAChildsFinger_data();
    void keysForAChildsFinger();
    void typesAsTheKeyboard_data();
    void typesAsTheKeyboard();
    void validerAnswers_data();
    void validerAnswers();
    void validerStartsThePreparedSeries_data();
    void validerStartsThePreparedSeries();
    void greyedWhileTheFieldTakesNothing();
    void validerAnswersABoxInTheWindow();
    void toolkitsBoxWithoutTheOptions();
    // Last: the touch screen, once made, stays for the rest of the program.
    void shownByDefaultOnATouchScreen();
};

void TestKeypad::offUnlessChosen() {
    Classroom room;
    TForm1& form = room.open();
    QVERIFY(form.KeypadItem->isCheckable());
    QVERIFY(!form.KeypadItem->isChecked());
    QCOMPARE(form.keypad, nullptr);
    QCOMPARE(form.width(), kClientSize.width());
}

void TestKeypad::rememberedForTheComputer() {
    Classroom room;
    showKeypad(room.open());
    TForm1& again = room.open();
    QVERIFY(again.KeypadItem->isChecked());
    QVERIFY(again.keypad != nullptr && again.keypad->isVisibleTo(&again));
    again.KeypadItem->setChecked(false);
    QVERIFY(!again.keypad->isVisibleTo(&again));
    QCOMPARE(again.width(), kClientSize.width());
    QVERIFY(!room.open().KeypadItem->isChecked());
}

// The window widens; every component of the exercise and the menu "Fichier" are as before.
void TestKeypad::standsBesideTheExercise() {
    Classroom room;
    TForm1& form = room.open();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QHash<QString, QRect> before = placesOf(form);
    const QList<QAction*> fichier = form.MenuItem3->actions();
    showKeypad(form);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(form.centralWidget()->size(), kClientWithKeypadSize);
    QTRY_COMPARE(form.Shape2->width(), form.width());
    const QHash<QString, QRect> after = placesOf(form);
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        QCOMPARE(after.value(it.key()), it.value());
    QCOMPARE(form.MenuItem3->actions(), fichier);
    // Right of the exercise and of the entry screen, whole in the client area.
    const QRect keypad = form.keypad->geometry();
    QVERIFY(keypad.left() >= form.Entree->geometry().right());
    QVERIFY(QRect(QPoint(), kClientWithKeypadSize).contains(keypad));
}

void TestKeypad::keysForAChildsFinger_data() {
    QTest::addColumn<bool>("fullScreen");
    QTest::newRow("in a window") << false;
    QTest::newRow("in full screen") << true;
}

void TestKeypad::keysForAChildsFinger() {
    QFETCH(bool, fullScreen);
    Classroom room;
    TForm1& form = room.openShown();
    showKeypad(form);
    form.FullScreenItem->setChecked(fullScreen);
    QTRY_COMPARE(form.isFullScreen(), fullScreen);
    QCoreApplication::sendPostedEvents();
    QStringList names;
    for (const QString& name : kKeys) {
        QPushButton* button = key(form, name);
        QVERIFY2(button != nullptr, qPrintable(name));
        QVERIFY2(button->width() >= 48 && button->height() >= 48, qPrintable(name));
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        QVERIFY(form.keypad->rect().contains(button->geometry()));
        names.append(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name));
    }
    QCOMPARE(names, kKeys);
}

void TestKeypad::typesAsTheKeyboard_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("expected");
    QTest::newRow("two digits") << "4 2"
                                << "42";
    QTest::newRow("every digit") << "1 2 3 Effacer Effacer Effacer 4 5 6 Effacer Effacer "
                                    "Effacer 7 8 9 Effacer Effacer Effacer 0"
                                 << "0";
    QTest::newRow("a fourth digit") << "1 2 3 4"
                                    << "123";
    QTest::newRow("Effacer") << "1 2 Effacer 3"
                             << "13";
    QTest::newRow("Effacer on empty") << "Effacer 7"
                                      << "7";
}

void TestKeypad::typesAsTheKeyboard() {
    QFETCH(QString, keys);
    QFETCH(QString, expected);
    Classroom room;
    room.addPupil(kPlayer);
    TForm1& form = room.open();
    showKeypad(form);
    room.startSeries(kPlayer);
    click(form, keys);
    QCOMPARE(form.Edit1->text(), expected);
}

void TestKeypad::validerAnswers_data() {
    QTest::addColumn<bool>("right");
    QTest::newRow("right") << true;
    QTest::newRow("wrong") << false;
}

void TestKeypad::validerAnswers() {
    QFETCH(bool, right);
    Classroom room;
    room.addPupil(kPlayer);
    TForm1& form = room.open();
    showKeypad(form);
    room.startSeries(kPlayer);
    const int shown = form.state.nombre;
    click(form, QString::number(right ? shown : shown % 9 + 1) + QStringLiteral(" Valider"));
    QCOMPARE(form.state.score, right ? 1 : 0);
    QCOMPARE(form.Timer3->isActive(), true);
    QCOMPARE(form.Label3->isVisibleTo(&form), !right);
}

// As Enter does on the "Commencer" screen; with an empty field during a series, nothing.
void TestKeypad::validerStartsThePreparedSeries_data() {
    QTest::addColumn<bool>("fullScreen");
    QTest::newRow("in a window") << false;
    // The client drawn scaled is a window of its own: the key goes on to the main window still.
    QTest::newRow("in full screen") << true;
}

void TestKeypad::validerStartsThePreparedSeries() {
    QFETCH(bool, fullScreen);
    Classroom room;
    room.addPupil(kPlayer);
    TForm1& form = room.openShown();
    showKeypad(form);
    form.FullScreenItem->setChecked(fullScreen);
    form.ComboBox1->setEditText(kPlayer);
    form.BitBtn1->click();
    QVERIFY(form.commence->isVisibleTo(&form));
    click(form, QStringLiteral("Valider"));
    QVERIFY(form.Timer2->isActive());
    QVERIFY(!form.commence->isVisibleTo(&form));
    click(form, QStringLiteral("Valider"));
    QVERIFY(!form.Timer3->isActive());
    QVERIFY(!form.Label3->isVisibleTo(&form));
}

// With the keypad, a message shows inside the window, its button a key's size, and "Valider"
// alone of the keypad's keys answers it, as Return does; the keys type again afterwards.
void TestKeypad::validerAnswersABoxInTheWindow() {
    Classroom room;
    room.addPupil(kPlayer);
    TForm1& form = room.openShown();
    showKeypad(form);
    room.startSeries(kPlayer);
    bool shown = false;
    QTimer::singleShot(0, &form, [&] {
        QFrame* box = boxInside(form);
        if (box == nullptr) {
            // The toolkit's window: closed, so that the test goes on to fail.
            if (QWidget* other = QApplication::activeModalWidget())
                other->close();
            return;
        }
        shown = box->isVisible() && !box->isWindow();
        const QList<QAbstractButton*> buttons = box->findChildren<QAbstractButton*>();
        shown = shown && buttons.size() == 1 && buttons.first()->height() >= Keypad::kKeySize;
        // Nothing covers the keypad's "Valider".
        QPushButton* valider = key(form, QStringLiteral("Valider"));
        const QPoint middle = valider->mapTo(form.clientArea, valider->rect().center());
        shown = shown && form.clientArea->childAt(middle) == valider;
        shown = shown && !key(form, QStringLiteral("5"))->isEnabled() &&
                key(form, QStringLiteral("Valider"))->isEnabled() && !form.MainMenu1->isEnabled();
        click(form, QStringLiteral("Valider"));
    });
    showMessage(&form, QStringLiteral("C'est fini pour cette fois !"));
    QVERIFY(shown);
    QCOMPARE(boxInside(form), nullptr);
    QVERIFY(form.MainMenu1->isEnabled());
    QVERIFY(key(form, QStringLiteral("5"))->isEnabled());
}

// Without full screen or the keypad, the message is the toolkit's own window.
void TestKeypad::toolkitsBoxWithoutTheOptions() {
    Classroom room;
    TForm1& form = room.openShown();
    bool ownWindow = false;
    QTimer::singleShot(0, &form, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ownWindow = box != nullptr && box->isWindow() && boxInside(form) == nullptr;
        if (box != nullptr)
            box->accept();
    });
    showMessage(&form, QStringLiteral("Bonjour"));
    QVERIFY(ownWindow);
}

void TestKeypad::greyedWhileTheFieldTakesNothing() {
    Classroom room;
    room.addPupil(kPlayer);
    TForm1& form = room.open();
    showKeypad(form);
    // The entry screen: the field is disabled.
    QVERIFY(!key(form, QStringLiteral("5"))->isEnabled());
    room.startSeries(kPlayer);
    QVERIFY(key(form, QStringLiteral("5"))->isEnabled());
    // A wrong answer disables the field for its pause.
    click(form, QStringLiteral("Valider"));
    form.BitBtn5->click();
    QVERIFY(!form.Edit1->isEnabled());
    QVERIFY(!key(form, QStringLiteral("5"))->isEnabled());
    click(form, QStringLiteral("5"));
    QCOMPARE(form.Edit1->text(), QString());
    pauseTicks(form);
    QVERIFY(key(form, QStringLiteral("5"))->isEnabled());
}

// Until this computer turns it off: then it stays off.
void TestKeypad::shownByDefaultOnATouchScreen() {
    QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen);
    Classroom room;
    TForm1& form = room.open();
    QVERIFY(form.KeypadItem->isChecked());
    QVERIFY(form.keypad != nullptr && form.keypad->isVisibleTo(&form));
    QCOMPARE(form.width(), kClientWithKeypadSize.width());
    form.KeypadItem->setChecked(false);
    QVERIFY(!room.open().KeypadItem->isChecked());
}

QTEST_MAIN(TestKeypad)
#include "tst_keypad.moc"
