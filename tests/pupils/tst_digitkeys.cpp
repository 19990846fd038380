// SPDX-License-Identifier: GPL-3.0-or-later
// The answer field typed from the keys that carry digits, as the layouts of French, Belgian,
// Swiss and US keyboards and the locks report them: each key types its digit, every other sign
// stays out, Backspace erases.
#include "testsupport.h"
#include "tform1.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {
// X keycodes of the top row's keys marked 1 and 0, and of two other keys.
constexpr quint32 kKey1 = 10;
constexpr quint32 kKey0 = 19;
constexpr quint32 kKeyA = 24;
constexpr quint32 kBackspace = 22;
// The keypad's 4 and 5.
constexpr quint32 kKeypad4 = 83;
constexpr quint32 kKeypad5 = 84;
constexpr quint32 kKeypadPoint = 91;
constexpr quint32 kArrowLeft = 113;
// X's Mod5, where the layouts put AltGr (ISO_Level3_Shift).
constexpr quint32 kAltGr = 0x80;

// A key as the platform reports it: its Qt key, the locks and Shift, the X keycode and the text
// that the layout gives it.
struct Press {
    int key;
    Qt::KeyboardModifiers modifiers;
    quint32 code;
    QString text;
    // X's own modifier bits: AltGr's, which Qt names no modifier of its own, or none.
    quint32 native = 0;
};

void press(QWidget* field, const Press& key) {
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, key.key, key.modifiers, key.code, 0, key.native, key.text);
        QApplication::sendEvent(field, &event);
    }
}
} // namespace

Q_DECLARE_METATYPE(Press)

class TestDigitKeys : public QObject {
    Q_OBJECT

private slots:
    void keyTypesItsDigit_data();
    void keyTypesItsDigit();
    void topRowTypesEachDigit();
};

void TestDigitKeys::keyTypesItsDigit_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<Press>("key");
    QTest::addColumn<QString>("after");
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers keypad = Qt::KeypadModifier;
    QTest::newRow("fr, 4 alone") << "1" << Press{Qt::Key_Apostrophe, none, kKey1 + 3, "'"} << "14";
    QTest::newRow("fr, 2 alone") << "" << Press{Qt::Key_Eacute, none, kKey1 + 1, "é"} << "2";
    QTest::newRow("fr, 7 with Caps Lock")
        << "" << Press{Qt::Key_Egrave, Qt::ShiftModifier, kKey1 + 6, "È"} << "7";
    QTest::newRow("fr, 0 alone") << "5" << Press{Qt::Key_Agrave, none, kKey0, "à"} << "50";
    QTest::newRow("fr, 3 with Shift")
        << "" << Press{Qt::Key_3, Qt::ShiftModifier, kKey1 + 2, "3"} << "3";
    QTest::newRow("be, 6 alone") << "" << Press{Qt::Key_section, none, kKey1 + 5, "§"} << "6";
    QTest::newRow("be, 8 alone") << "" << Press{Qt::Key_Exclam, none, kKey1 + 7, "!"} << "8";
    QTest::newRow("ch, 3 with Shift")
        << "" << Press{Qt::Key_Asterisk, Qt::ShiftModifier, kKey1 + 2, "*"} << "3";
    QTest::newRow("us, 9 alone") << "" << Press{Qt::Key_9, none, kKey1 + 8, "9"} << "9";
    QTest::newRow("us, 1 with Shift")
        << "" << Press{Qt::Key_Exclam, Qt::ShiftModifier, kKey1, "!"} << "1";
    QTest::newRow("keypad 5, Num Lock on") << "" << Press{Qt::Key_5, keypad, kKeypad5, "5"} << "5";
    QTest::newRow("keypad 4, Num Lock off")
        << "2" << Press{Qt::Key_Left, keypad, kKeypad4, ""} << "24";
    QTest::newRow("keypad 5, Num Lock off")
        << "" << Press{Qt::Key_Clear, keypad, kKeypad5, ""} << "5";
    QTest::newRow("keypad 0, Num Lock off") << "1" << Press{Qt::Key_Insert, keypad, 90, ""} << "10";
    QTest::newRow("keypad 7, Num Lock off") << "" << Press{Qt::Key_Home, keypad, 79, ""} << "7";
    QTest::newRow("keypad 9, Num Lock off") << "" << Press{Qt::Key_PageUp, keypad, 81, ""} << "9";
    QTest::newRow("keypad point, Num Lock on")
        << "3" << Press{Qt::Key_Comma, keypad, kKeypadPoint, ","} << "3";
    QTest::newRow("a fourth digit")
        << "123" << Press{Qt::Key_Apostrophe, none, kKey1 + 3, "'"} << "123";
    QTest::newRow("a letter") << "1" << Press{Qt::Key_Q, none, kKeyA, "q"} << "1";
    QTest::newRow("Ctrl with a digit's key")
        << "1" << Press{Qt::Key_Ampersand, Qt::ControlModifier, kKey1, ""} << "1";
    QTest::newRow("fr, AltGr with 3")
        << "1" << Press{Qt::Key_NumberSign, none, kKey1 + 2, "#", kAltGr} << "1";
    QTest::newRow("fr, AltGr with 0") << "1" << Press{Qt::Key_At, none, kKey0, "@", kAltGr} << "1";
    QTest::newRow("be, AltGr with 1") << "" << Press{Qt::Key_Bar, none, kKey1, "|", kAltGr} << "";
    QTest::newRow("fr, AltGr with 2, Shift")
        << "4" << Press{Qt::Key_AsciiTilde, Qt::ShiftModifier, kKey1 + 1, "~", kAltGr} << "4";
    QTest::newRow("backspace") << "12" << Press{Qt::Key_Backspace, none, kBackspace, "\b"} << "1";
    QTest::newRow("the arrow, off the keypad")
        << "12" << Press{Qt::Key_Left, none, kArrowLeft, ""} << "12";
}

void TestDigitKeys::keyTypesItsDigit() {
    QFETCH(QString, before);
    QFETCH(Press, key);
    QFETCH(QString, after);
    Classroom room;
    TForm1& form = room.open();
    form.Edit1->setEnabled(true);
    form.Edit1->setText(before);
    press(form.Edit1, key);
    QCOMPARE(form.Edit1->text(), after);
}

// The keys marked 1 to 0 on an AZERTY keyboard without Shift: the ten digits in order.
void TestDigitKeys::topRowTypesEachDigit() {
    const QList<QPair<int, QString>> signs{{Qt::Key_Ampersand, "&"}, {Qt::Key_Eacute, "é"},
                                           {Qt::Key_QuoteDbl, "\""}, {Qt::Key_Apostrophe, "'"},
                                           {Qt::Key_ParenLeft, "("}, {Qt::Key_Minus, "-"},
                                           {Qt::Key_Egrave, "è"},    {Qt::Key_Underscore, "_"},
                                           {Qt::Key_Ccedilla, "ç"},  {Qt::Key_Agrave, "à"}};
    Classroom room;
    TForm1& form = room.open();
    form.Edit1->setEnabled(true);
    QString typed;
    for (quint32 code = kKey1; code <= kKey0; ++code) {
        const auto& [key, text] = signs[code - kKey1];
        form.Edit1->clear();
        press(form.Edit1, {key, Qt::NoModifier, code, text});
        typed += form.Edit1->text();
    }
    QCOMPARE(typed, QStringLiteral("1234567890"));
}

QTEST_MAIN(TestDigitKeys)
#include "tst_digitkeys.moc"
