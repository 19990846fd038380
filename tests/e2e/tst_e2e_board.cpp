// SPDX-License-Identifier: GPL-3.0-or-later
// A morning on the board, on the real program under Xvfb with a French keyboard: full screen
// switched on and off during a question, by F11 and by the menu, the next answers typed by
// keycode at once, with no click to give the field the keys back, and the field's text cursor
// showing; AltGr with a digit's key typing nothing; small screens holding the window and its
// keypad whole; the end box in full screen as large as the exercise, closed by the keypad.

#include "datafiles.h"
#include "places.h"
#include "screen.h"
#include "session.h"

#include <QDir>
#include <QtTest>
#include <functional>

using namespace places;

namespace {
const QString kPlayer = QStringLiteral("Chloé");
// Typed in ASCII, the chooser completing the rest: xdotool types a letter that the layout lacks by
// remapping a key, which a loaded machine may read with the old map and drop.
const QString kFirstLetters = QStringLiteral("Chlo");
constexpr int kNextQuestionMs = 8000;
const QSize kBoard(1920, 1080);

// The keys marked 1 to 9, then 0, and Return, by X keycode: the same on every layout.
QString keycodeOf(int digit) {
    return QString::number(digit == 0 ? 19 : 9 + digit);
}
const QString kReturn = QStringLiteral("36");

// Where the exercise is drawn: in the window, or scaled in full screen.
struct Drawn {
    Scaled client;
    QRect panel() const { return client.at(kPanel3).adjusted(4, 4, -4, -4); }
    QRect non() const { return client.at(kLabel3); }
};

// Waits for a level-1 question other than `previous`, never shown wrong meanwhile.
int nextQuestion(const Session& session, const Drawn& drawn, int previous) {
    bool wrong = false;
    const int shown = waitFor(
        [&] {
            const QImage shot = session.screenshot();
            wrong = wrong || countColour(shot, drawn.non(), kNon) > 50;
            const int dots = countDots(shot, drawn.panel());
            return dots != previous && dots >= 1 && dots <= 9 ? dots : 0;
        },
        kNextQuestionMs, QStringLiteral("a question after %1").arg(previous));
    expect(!wrong, QStringLiteral("a right answer was shown wrong"));
    return shown;
}

int darkPixels(const QImage& screen, const QRect& area) {
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            dark += qGray(screen.pixel(x, y)) < 80 ? 1 : 0;
    }
    return dark;
}

// The first row of the area holding exactly `count` runs of key-coloured pixels, each as wide
// as a key at its smallest; empty when none does.
QList<QRect> keyRow(const QImage& screen, const QRect& area, int count,
                    const std::function<bool(QRgb)>& keyColour) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
        QList<QRect> runs;
        for (int x = area.left(); x <= area.right(); ++x) {
            if (!keyColour(screen.pixel(x, y)))
                continue;
            const int start = x;
            while (x <= area.right() && keyColour(screen.pixel(x, y)))
                ++x;
            if (x - start >= 40)
                runs.append(QRect(start, y, x - start, 1));
        }
        if (runs.size() == count)
            return runs;
    }
    return {};
}

// The box's button, in the light green of "Commencer" under the style's shading; empty when
// there is none.
QRect boxButton(const QImage& screen) {
    QRect found;
    for (int y = 0; y < screen.height(); ++y) {
        for (int x = 0; x < screen.width(); ++x) {
            const QRgb c = screen.pixel(x, y);
            if (qGreen(c) > 225 && qRed(c) > 100 && qRed(c) < qGreen(c) - 35 && qBlue(c) > 120 &&
                qBlue(c) < qGreen(c) - 30)
                found |= QRect(x, y, 1, 1);
        }
    }
    return found;
}

// The pupil chosen in the window, "JOUER", then Enter for "Commencer".
void startSeriesInWindow(Session& session) {
    session.replaceText(kChooser, kFirstLetters);
    waitFor([&] { return session.title(session.mainWindow()).contains(kPlayer); }, 5000,
            QStringLiteral("the pupil's title"));
    session.click(kJouer);
    waitFor(
        [&] {
            return !firstMismatch(session.screenshot(), session.onScreen(kEntreeBare),
                                  kEntreeColour)
                        .isEmpty();
        },
        5000, QStringLiteral("the exercise screen"));
    session.key(kReturn);
}

void answerByKeycode(Session& session, int number) {
    session.key(keycodeOf(number));
    session.key(kReturn);
}
} // namespace

class TestBoard : public QObject {
    Q_OBJECT

private slots:
    void keysKeptThroughFullScreen_data();
    void keysKeptThroughFullScreen();
    void smallScreenWithTheKeypad_data();
    void smallScreenWithTheKeypad();
    void altGrTypesNothing();
    void endBoxClosedByTheKeypad_data();
    void endBoxClosedByTheKeypad();
};

void TestBoard::keysKeptThroughFullScreen_data() {
    QTest::addColumn<bool>("byMenu");
    QTest::newRow("F11") << false;
    QTest::newRow("the menu's \"Plein écran\"") << true;
}

void TestBoard::keysKeptThroughFullScreen() {
    QFETCH(bool, byMenu);
    Session session;
    session.useScreen(kBoard);
    session.useKeyboardLayout(QStringLiteral("fr"));
    QVERIFY(QDir().mkpath(dataFolderIn(session.folder())));
    writeBytes(dataFolderIn(session.folder()) + u'/' + kPlayer, kNewPlayer);
    QString failure;
    try {
        session.start();
        const QRect start = session.windowGeometry();
        const int windowMenu = start.height() - kClient.height();
        const Drawn inWindow{Scaled{QPointF(session.clientOrigin()), 1}};
        const auto switchFullScreen = [&](int menu) {
            if (!byMenu) {
                session.key(QStringLiteral("F11"));
                return;
            }
            // "Options", then its first item, "Plein écran".
            const QRect window = session.geometryOf(session.mainWindow());
            const QPoint title = menuTitle(session.screenshot(),
                                           QRect(window.topLeft(), QSize(window.width(), menu)), 1);
            session.click(title - session.clientOrigin());
            session.click(QPoint(title.x(), window.top() + menu + menu / 2) -
                          session.clientOrigin());
        };
        startSeriesInWindow(session);
        int shown = nextQuestion(session, inWindow, 0);
        answerByKeycode(session, shown);
        shown = nextQuestion(session, inWindow, shown);

        // Full screen during the question; its answer typed at once.
        switchFullScreen(windowMenu);
        waitFor([&] { return session.geometryOf(session.mainWindow()) == QRect(QPoint(), kBoard); },
                5000, QStringLiteral("the window to fill the screen"));
        answerByKeycode(session, shown);
        const int menu = fullScreenMenu(session, 0);
        const Drawn inFullScreen{fullScreenClient(kBoard, menu)};
        shown = nextQuestion(session, inFullScreen, shown);
        // The empty field's blinking cursor: a dark upright line on its white.
        const QRect field = inFullScreen.client.at(inClient("Edit1")).adjusted(2, 6, -2, -6);
        waitFor([&] { return darkPixels(session.screenshot(), field) > 40; }, 3000,
                QStringLiteral("the answer field's text cursor"));
        answerByKeycode(session, shown);
        shown = nextQuestion(session, inFullScreen, shown);

        // Back in the window during a question, the answer typed at once.
        switchFullScreen(menu);
        waitFor([&] { return session.geometryOf(session.mainWindow()).size() == start.size(); },
                5000, QStringLiteral("the window out of full screen"));
        answerByKeycode(session, shown);
        const QPoint back = session.geometryOf(session.mainWindow()).topLeft();
        const Drawn again{Scaled{QPointF(back + QPoint(0, windowMenu)), 1}};
        shown = nextQuestion(session, again, shown);
        answerByKeycode(session, shown);
        nextQuestion(session, again, shown);
    } catch (const StepFailed& step) {
        failure = QString::fromStdString(step.what());
        qInfo("the program's output:\n%s", qPrintable(session.programLog()));
        session.saveScreenshot(QStringLiteral("e2e_board-keys.png"));
    }
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

// On a French keyboard, AltGr with the keys marked 3 and 0 ("#" and "@") types nothing: the
// answer typed after it is right.
void TestBoard::altGrTypesNothing() {
    Session session;
    session.useKeyboardLayout(QStringLiteral("fr"));
    QVERIFY(QDir().mkpath(dataFolderIn(session.folder())));
    writeBytes(dataFolderIn(session.folder()) + u'/' + kPlayer, kNewPlayer);
    QString failure;
    try {
        session.start();
        const Drawn inWindow{Scaled{QPointF(session.clientOrigin()), 1}};
        startSeriesInWindow(session);
        int shown = 0;
        for (const int digit : {3, 0}) {
            shown = nextQuestion(session, inWindow, shown);
            session.key(QStringLiteral("ISO_Level3_Shift+") + keycodeOf(digit));
            answerByKeycode(session, shown);
        }
        nextQuestion(session, inWindow, shown);
    } catch (const StepFailed& step) {
        failure = QString::fromStdString(step.what());
        qInfo("the program's output:\n%s", qPrintable(session.programLog()));
        session.saveScreenshot(QStringLiteral("e2e_board-altgr.png"));
    }
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

// On small screens with the keypad on, the window and the keypad whole on the screen, at start-up
// and back from full screen: the keypad's keys read where they stand, "Valider" the rightmost.
void TestBoard::smallScreenWithTheKeypad_data() {
    QTest::addColumn<QSize>("small");
    QTest::newRow("800 x 600") << QSize(800, 600);
    // Wide enough for the exercise, not for the keypad beside it at its own size.
    QTest::newRow("1024 x 768") << QSize(1024, 768);
}

void TestBoard::smallScreenWithTheKeypad() {
    QFETCH(QSize, small);
    Session session;
    session.useScreen(small);
    session.setOption(QStringLiteral("clavierEcran"), true);
    QString failure;
    try {
        session.start();
        const auto wholeOnTheScreen = [&](const QString& when) {
            const QRect window = session.geometryOf(session.mainWindow());
            expect(QRect(QPoint(), small).contains(window),
                   QStringLiteral("%1, the window stands at %2, %3, %4 x %5")
                       .arg(when)
                       .arg(window.x())
                       .arg(window.y())
                       .arg(window.width())
                       .arg(window.height()));
            const QImage shot = session.screenshot();
            // The band right of the exercise, in the background's colour above the keys.
            const int above = window.top() + 40;
            int band = window.right();
            while (band > window.left() && shot.pixel(band - 1, above) == kBackground)
                --band;
            expect(band < window.right() - 150,
                   QStringLiteral("%1, no band for the keypad").arg(when));
            const QRect area(band, window.top(), window.right() + 1 - band, window.height());
            const QList<QRect> digits =
                keyRow(shot, area, 3, [](QRgb c) { return qGray(c) > 235; });
            const QList<QRect> commands = keyRow(shot, area, 2, [](QRgb c) {
                return qRed(c) > 200 && qGreen(c) < 160 && qBlue(c) > 80;
            });
            expect(!digits.isEmpty() && !commands.isEmpty(),
                   QStringLiteral("%1, the keypad's keys are not all on the screen").arg(when));
            for (const QRect& key : digits + commands)
                expect(key.width() >= 44 && key.right() < window.right(),
                       QStringLiteral("%1, a key %2 wide at %3")
                           .arg(when)
                           .arg(key.width())
                           .arg(key.x()));
        };
        wholeOnTheScreen(QStringLiteral("start"));
        session.focus(session.mainWindow());
        session.key(QStringLiteral("F11"));
        waitFor([&] { return session.geometryOf(session.mainWindow()) == QRect(QPoint(), small); },
                5000, QStringLiteral("the window to fill the screen"));
        session.key(QStringLiteral("F11"));
        waitFor([&] { return session.geometryOf(session.mainWindow()) != QRect(QPoint(), small); },
                5000, QStringLiteral("the window out of full screen"));
        wholeOnTheScreen(QStringLiteral("back"));
    } catch (const StepFailed& step) {
        failure = QString::fromStdString(step.what());
        qInfo("the program's output:\n%s", qPrintable(session.programLog()));
        session.saveScreenshot(QStringLiteral("e2e_board-small.png"));
    }
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestBoard::endBoxClosedByTheKeypad_data() {
    QTest::addColumn<QSize>("screen");
    QTest::newRow("1920 x 1080") << QSize(1920, 1080);
    QTest::newRow("1024 x 768") << QSize(1024, 768);
}

// A series played to its end in full screen with the keypad: the end box drawn as large as the
// exercise, its button at least 48 pixels high, closed by the keypad's "Valider"; the end panel
// then shows.
void TestBoard::endBoxClosedByTheKeypad() {
    QFETCH(QSize, screen);
    Session session;
    session.useScreen(screen);
    session.setOption(QStringLiteral("clavierEcran"), true);
    QVERIFY(QDir().mkpath(dataFolderIn(session.folder())));
    writeBytes(dataFolderIn(session.folder()) + u'/' + kPlayer, kNewPlayer);
    QString failure;
    try {
        session.start();
        session.focus(session.mainWindow());
        session.key(QStringLiteral("F11"));
        waitFor([&] { return session.geometryOf(session.mainWindow()) == QRect(QPoint(), screen); },
                5000, QStringLiteral("the window to fill the screen"));
        const int menu = fullScreenMenu(session, screen.width() - 1);
        // The exercise as large as leaves the keypad's band its keys at 48 pixels, centred
        // in the height.
        const int below = screen.height() - menu;
        const double scale = std::min(double(below) / kClient.height(),
                                      double(screen.width() - 170) / kClient.width());
        const Scaled client{QPointF(0, menu + (below - kClient.height() * scale) / 2), scale};
        const QRect band(QPoint(int(kClient.width() * scale) + 1, menu),
                         QPoint(screen.width() - 1, screen.height() - 1));
        const auto valider = [&] {
            const QList<QRect> commands = keyRow(session.screenshot(), band, 2, [](QRgb c) {
                return qRed(c) > 200 && qGreen(c) < 160 && qBlue(c) > 80;
            });
            expect(!commands.isEmpty(), QStringLiteral("no \"Effacer\" and \"Valider\" keys"));
            return QPoint(commands.last().center().x(), commands.last().top() + 10);
        };
        const QPoint keypadValider = valider();
        session.click(client.at(kChooser) - session.clientOrigin());
        session.key(QStringLiteral("ctrl+a"));
        session.type(kFirstLetters);
        waitFor([&] { return session.title(session.mainWindow()).contains(kPlayer); }, 5000,
                QStringLiteral("the pupil's title"));
        session.click(client.at(kJouer) - session.clientOrigin());
        QThread::msleep(300);
        // "Valider" on the "Commencer" screen starts the series.
        session.click(keypadValider - session.clientOrigin());
        const QRect button = *waitFor(
            [&]() -> std::optional<QRect> {
                const QRect found = boxButton(session.screenshot());
                if (found.height() < 10)
                    return std::nullopt;
                return found;
            },
            80000, QStringLiteral("the end box"));
        if (qEnvironmentVariableIsSet("E2E_SHOTS"))
            session.saveScreenshot(QStringLiteral("e2e_board-endbox-%1.png").arg(screen.width()));
        expect(button.height() >= 48 && button.width() >= 48,
               QStringLiteral("the end box's button is %1 x %2")
                   .arg(button.width())
                   .arg(button.height()));
        session.click(valider() - session.clientOrigin());
        waitFor(
            [&] {
                const QImage shot = session.screenshot();
                return boxButton(shot).isEmpty() &&
                       countColour(shot, client.at(kFiniMiddle).adjusted(3, 3, -3, -3),
                                   kFiniColour) > 100;
            },
            5000, QStringLiteral("the end box to close on the keypad's \"Valider\""));
    } catch (const StepFailed& step) {
        failure = QString::fromStdString(step.what());
        qInfo("the program's output:\n%s", qPrintable(session.programLog()));
        session.saveScreenshot(QStringLiteral("e2e_board-endbox-failure.png"));
    }
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

QTEST_GUILESS_MAIN(TestBoard)
#include "tst_e2e_board.moc"
