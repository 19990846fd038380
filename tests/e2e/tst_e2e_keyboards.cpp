// SPDX-License-Identifier: GPL-3.0-or-later
// Answers typed on the keyboards of French schools, on the real program under Xvfb: the keys
// are pressed by their keycodes, as a pupil presses the key marked with a digit, whatever the
// layout (French, Belgian, Swiss, US) gives it and whatever the state of Caps Lock and Num Lock.
// Each row plays right answers, then a wrong one that ends with the key marked 0.

#include "datafiles.h"
#include "places.h"
#include "screen.h"
#include "session.h"

#include <QtTest>
#include <memory>
#include <optional>

using namespace places;

namespace {
const QString kPlayer = QStringLiteral("Louise");
constexpr int kNextQuestionMs = 8000;
constexpr int kRightAnswers = 3;

enum class Keys { TopRow, Keypad };

// The X keycode of the key that carries the digit.
int keycodeOf(Keys keys, int digit) {
    if (keys == Keys::TopRow)
        return digit == 0 ? 19 : 9 + digit;
    // KP_0, then KP_1 to KP_9 by rows from the bottom up.
    static const int keypad[10] = {90, 87, 88, 89, 83, 84, 85, 79, 80, 81};
    return keypad[digit];
}
} // namespace

class TestKeyboards : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void answersWithTheKeysMarkedWithDigits_data();
    void answersWithTheKeysMarkedWithDigits();

private:
    QList<Picture> pictures;
};

void TestKeyboards::initTestCase() {
    pictures = loadPictures();
    QCOMPARE(pictures.size(), 18);
}

void TestKeyboards::answersWithTheKeysMarkedWithDigits_data() {
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("lock"); // toggled on before the series; empty for none
    QTest::addColumn<int>("keys");
    const int top = int(Keys::TopRow);
    const int keypad = int(Keys::Keypad);
    QTest::newRow("fr, top row") << "fr"
                                 << "" << top;
    QTest::newRow("fr, top row, Caps Lock") << "fr"
                                            << "Caps_Lock" << top;
    QTest::newRow("fr, keypad, Num Lock off") << "fr"
                                              << "" << keypad;
    QTest::newRow("fr, keypad, Num Lock on") << "fr"
                                             << "Num_Lock" << keypad;
    QTest::newRow("be, top row") << "be"
                                 << "" << top;
    QTest::newRow("be, top row, Caps Lock") << "be"
                                            << "Caps_Lock" << top;
    QTest::newRow("be, keypad, Num Lock off") << "be"
                                              << "" << keypad;
    QTest::newRow("ch, top row") << "ch"
                                 << "" << top;
    QTest::newRow("us, top row") << "us"
                                 << "" << top;
    QTest::newRow("us, keypad, Num Lock off") << "us"
                                              << "" << keypad;
}

void TestKeyboards::answersWithTheKeysMarkedWithDigits() {
    QFETCH(QString, layout);
    QFETCH(QString, lock);
    QFETCH(int, keys);
    Session session;
    session.useKeyboardLayout(layout);
    QVERIFY(QDir().mkpath(dataFolderIn(session.folder())));
    writeBytes(dataFolderIn(session.folder()) + u'/' + kPlayer, kNewPlayer);
    const auto press = [&](int digit) {
        session.key(QString::number(keycodeOf(Keys(keys), digit)));
    };
    QString failure;
    try {
        session.start();
        session.focus(session.mainWindow());
        const QRect non = session.onScreen(kLabel3);
        if (!lock.isEmpty())
            session.key(lock);
        session.replaceText(kChooser, kPlayer);
        waitFor([&] { return session.title(session.mainWindow()).contains(kPlayer); }, 5000,
                QStringLiteral("the pupil's title"));
        session.click(kJouer);
        session.click(kCommencer);
        std::optional<Question> question;
        for (int answer = 0; answer <= kRightAnswers; ++answer) {
            bool corrected = false;
            question = waitForQuestionAfter(
                session, pictures, question, kNextQuestionMs, [&](const QImage& screen) {
                    corrected = corrected || countColour(screen, non, kNon) > 50;
                });
            expect(!corrected, QStringLiteral("a right answer was shown wrong"));
            press(question->quantity);
            // The last answer, one digit too many: the key marked 0 was typed.
            if (answer == kRightAnswers)
                press(0);
            session.key(QStringLiteral("Return"));
        }
        waitFor([&] { return countColour(session.screenshot(), non, kNon) > 50; }, 5000,
                QStringLiteral("\"NON\" after the answer ending in 0"));
    } catch (const StepFailed& step) {
        failure = QString::fromStdString(step.what());
        qInfo("the program's output:\n%s", qPrintable(session.programLog()));
        session.saveScreenshot(QStringLiteral("e2e_keyboards-%1.png")
                                   .arg(QString::fromLatin1(QTest::currentDataTag())));
    }
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

QTEST_GUILESS_MAIN(TestKeyboards)
#include "tst_e2e_keyboards.moc"
