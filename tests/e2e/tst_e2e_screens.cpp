// SPDX-License-Identifier: GPL-3.0-or-later
// The real program on screens of every size under Xvfb: in full screen on a 1920 x 1080 board,
// its content scaled whole and centred between bands of the background, a series started and
// answered right there by clicks and keys, and with the keypad filling the band beside the
// exercise, by clicks on it alone; Escape on the chooser's open list closing the list only; on
// screens smaller than the window, 800 x 600 and 1366 x 768 at 125 %, the window whole on the
// screen.

#include "datafiles.h"
#include "places.h"
#include "screen.h"
#include "session.h"

#include <QDir>
#include <QtTest>
#include <algorithm>
#include <functional>

using namespace places;

namespace {
const QString kPlayer = QStringLiteral("Maël");
constexpr int kNextQuestionMs = 8000;

// The middle of a keypad's key at the keypad's own size, 212 x 348: 7 8 9, 4 5 6, 1 2 3, then 0
// across, then "Effacer" and "Valider".
QPointF keyMiddle(const QString& name) {
    if (name == QStringLiteral("Effacer"))
        return {55, 310};
    if (name == QStringLiteral("Valider"))
        return {157, 310};
    const int digit = name.toInt();
    if (digit == 0)
        return {106, 242};
    return QPoint(8 + (digit - 1) % 3 * 68 + 30, 8 + (2 - (digit - 1) / 3) * 68 + 30);
}

// Starts the program and turns it to full screen with F11; the menu bar's height, scaled as the
// exercise is, read in the screen's column of a band.
int startInFullScreen(Session& session, QSize board, int column) {
    session.start();
    session.focus(session.mainWindow());
    session.key(QStringLiteral("F11"));
    waitFor([&] { return session.geometryOf(session.mainWindow()) == QRect(QPoint(), board); },
            5000, QStringLiteral("the window to fill the screen"));
    return fullScreenMenu(session, column);
}

// The player chosen by the first letters of her name, which the chooser completes, then "Jouer".
// Not the whole name: xdotool types "ë" through a key mapped for the instant, which a busy
// program may read once the mapping is gone ("Mal" instead of "Maël", after the completion of
// "Ma" had already shown the name in the title).
void choosePlayerAndPlay(Session& session, const Scaled& scaled) {
    session.click(scaled.at(kChooser) - session.clientOrigin());
    session.key(QStringLiteral("ctrl+a"));
    session.type(kPlayer.left(2));
    waitFor([&] { return session.title(session.mainWindow()).contains(kPlayer); }, 5000,
            QStringLiteral("the pupil's title"));
    session.click(scaled.at(kJouer) - session.clientOrigin());
}

// The next question of level 1 in the picture panel, its dots other than the previous one's,
// "NON" never shown meanwhile; how many dots it shows.
int nextQuestionAfter(const Session& session, const QRect& panel, const QRect& non, int previous) {
    bool wrong = false;
    const int shown = waitFor(
        [&] {
            const QImage shot = session.screenshot();
            wrong = wrong || countColour(shot, non, kNon) > 50;
            const int dots = countDots(shot, panel);
            return dots != previous && dots >= 1 && dots <= 9 ? dots : 0;
        },
        kNextQuestionMs, QStringLiteral("a question after %1").arg(previous));
    expect(!wrong, QStringLiteral("a right answer was shown wrong"));
    return shown;
}

// Runs the steps; the step that failed, with the program's output and the screen kept for the
// report, or nothing.
QString failedStep(const Session& session, const QString& shot,
                   const std::function<void()>& steps) {
    try {
        steps();
    } catch (const StepFailed& step) {
        qInfo("the program's output:\n%s", qPrintable(session.programLog()));
        session.saveScreenshot(shot);
        return QString::fromStdString(step.what());
    }
    return {};
}
} // namespace

class TestScreens : public QObject {
    Q_OBJECT

private slots:
    void fullScreenOnABoard();
    void keypadInTheBandOfABoard();
    void escapeWithTheChoosersListOpen();
    void wholeOnASmallScreen_data();
    void wholeOnASmallScreen();
    void sharpUnderAScaleFactor();
};

void TestScreens::fullScreenOnABoard() {
    const QSize board(1920, 1080);
    Session session;
    session.useScreen(board);
    QVERIFY(QDir().mkpath(dataFolderIn(session.folder())));
    writeBytes(dataFolderIn(session.folder()) + u'/' + kPlayer, kNewPlayer);
    const QList<Picture> pictures = loadPictures();
    const QString failure = failedStep(session, QStringLiteral("e2e_screens-board.png"), [&] {
        const int menu = startInFullScreen(session, board, 0);
        const Scaled scaled = fullScreenClient(board, menu);
        // The bands, the background inside the outline and the entry panel, a pixel clear of
        // each edge, where smoothing blends them.
        const int band = int(scaled.origin.x());
        const QRect entree = scaled.at(kEntreeBare).adjusted(2, 2, -2, -2);
        QString unlike;
        try {
            waitFor(
                [&] {
                    unlike = firstMismatch(session.screenshot(), entree, kEntreeColour);
                    return unlike.isEmpty();
                },
                5000, QStringLiteral("the entry panel, scaled"));
        } catch (const StepFailed&) {
            throw StepFailed(QStringLiteral("the entry panel, scaled: ") + unlike);
        }
        const QImage screen = session.screenshot();
        for (const QRect& area :
             {QRect(0, menu, band - 1, board.height() - menu),
              QRect(board.width() - band + 1, menu, band - 1, board.height() - menu)}) {
            const QString mismatch = firstMismatch(screen, area, kBackground);
            expect(mismatch.isEmpty(), QStringLiteral("the bands: ") + mismatch);
        }
        const QRect margin = scaled.at(QRect(2, 2, 5, 600)).adjusted(1, 1, -1, -1);
        const QString mismatch = firstMismatch(screen, margin, kBackground);
        expect(mismatch.isEmpty(), QStringLiteral("the margin: ") + mismatch);

        choosePlayerAndPlay(session, scaled);
        waitFor(
            [&] { return !firstMismatch(session.screenshot(), entree, kEntreeColour).isEmpty(); },
            5000, QStringLiteral("the exercise screen"));
        // Enter presses "Commencer", as in the window.
        session.key(QStringLiteral("Return"));
        const QRect panel = scaled.at(kPanel3).adjusted(4, 4, -4, -4);
        const QRect non = scaled.at(kLabel3);
        int previous = 0;
        for (int answer = 0; answer < 3; ++answer) {
            const int shown = nextQuestionAfter(session, panel, non, previous);
            session.type(QString::number(shown));
            session.key(QStringLiteral("Return"));
            previous = shown;
        }
        // The third answer right too: the next question, with no "NON".
        waitFor(
            [&] {
                const QImage shot = session.screenshot();
                expect(countColour(shot, non, kNon) <= 50,
                       QStringLiteral("the third answer was shown wrong"));
                const int dots = countDots(shot, panel);
                return dots != previous && dots >= 1 && dots <= 9;
            },
            kNextQuestionMs, QStringLiteral("the fourth question"));
        session.key(QStringLiteral("F11"));
        // Back in a window, in the middle of the screen as at start-up.
        waitFor(
            [&] {
                const QRect window = session.geometryOf(session.mainWindow());
                return window.width() == kClient.width() &&
                       qAbs(window.center().x() - board.width() / 2) <= 2 &&
                       qAbs(window.center().y() - board.height() / 2) <= 2;
            },
            5000, QStringLiteral("the window out of full screen, in the middle"));
    });
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

// With the keypad on a 1920 x 1080 board, the exercise as tall as the screen allows, on the
// left; the keypad fills the band it leaves, its keys larger than in a window; a series played
// by clicks alone on it.
void TestScreens::keypadInTheBandOfABoard() {
    const QSize board(1920, 1080);
    Session session;
    session.useScreen(board);
    session.setOption(QStringLiteral("clavierEcran"), true);
    QVERIFY(QDir().mkpath(dataFolderIn(session.folder())));
    writeBytes(dataFolderIn(session.folder()) + u'/' + kPlayer, kNewPlayer);
    const QString failure =
        failedStep(session, QStringLiteral("e2e_screens-keypad-board-failure.png"), [&] {
            const int menu = startInFullScreen(session, board, board.width() - 1);
            const int below = board.height() - menu;
            Scaled scaled{QPointF(0, menu), double(below) / kClient.height()};
            const int bandLeft = int(kClient.width() * scaled.scale);
            const QSize keypad(212, 348);
            const double grown = std::min(double(board.width() - bandLeft) / keypad.width(),
                                          double(below) / keypad.height());
            expect(60 * grown > 100, QStringLiteral("keys %1 pixels wide").arg(60 * grown));
            const QPointF keypadOrigin(bandLeft +
                                           (board.width() - bandLeft - keypad.width() * grown) / 2,
                                       menu + (below - keypad.height() * grown) / 2);
            const auto key = [&](const QString& name) {
                return (keypadOrigin + keyMiddle(name) * grown).toPoint() - session.clientOrigin();
            };
            const auto click = [&](const QString& keys) {
                for (const QString& name : keys.split(u' '))
                    session.click(key(name));
            };
            const QRect entree = scaled.at(kEntreeBare).adjusted(2, 2, -2, -2);
            waitFor(
                [&] {
                    return firstMismatch(session.screenshot(), entree, kEntreeColour).isEmpty();
                },
                5000, QStringLiteral("the entry panel, scaled"));
            // The band above and below the keys, in the window's background.
            const QImage screen = session.screenshot();
            const int keysTop = int(keypadOrigin.y() + 8 * grown);
            const int keysBottom = int(keypadOrigin.y() + (keypad.height() - 8) * grown) + 1;
            for (const QRect& area :
                 {QRect(bandLeft + 2, menu + 1, board.width() - bandLeft - 3, keysTop - menu - 3),
                  QRect(bandLeft + 2, keysBottom + 2, board.width() - bandLeft - 3,
                        board.height() - keysBottom - 3)}) {
                const QString mismatch = firstMismatch(screen, area, kBackground);
                expect(mismatch.isEmpty(), QStringLiteral("the band: ") + mismatch);
            }

            choosePlayerAndPlay(session, scaled);
            waitFor(
                [&] {
                    return !firstMismatch(session.screenshot(), entree, kEntreeColour).isEmpty();
                },
                5000, QStringLiteral("the exercise screen"));
            // "Valider" on the "Commencer" screen starts the series, as Enter does.
            click(QStringLiteral("Valider"));
            const QRect panel = scaled.at(kPanel3).adjusted(4, 4, -4, -4);
            const QRect non = scaled.at(kLabel3);
            int previous = 0;
            const auto nextQuestion = [&] {
                previous = nextQuestionAfter(session, panel, non, previous);
                return previous;
            };
            for (int answer = 0; answer < 3; ++answer) {
                const QString digit = QString::number(nextQuestion());
                // A slip of the finger, erased.
                click(QStringLiteral("0 Effacer ") + digit + QStringLiteral(" Valider"));
            }
            click(QString::number(nextQuestion()) + QStringLiteral(" 0 Valider"));
            waitFor([&] { return countColour(session.screenshot(), non, kNon) > 50; }, 5000,
                    QStringLiteral("\"NON\" after a wrong answer"));
            if (qEnvironmentVariableIsSet("E2E_SHOTS"))
                session.saveScreenshot(QStringLiteral("e2e_screens-keypad-board.png"));
        });
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

// In full screen, Escape with the chooser's list open closes the list alone, as Qt does in a
// window; the next Escape, on the entry screen, leaves full screen.
void TestScreens::escapeWithTheChoosersListOpen() {
    const QSize board(1920, 1080);
    Session session;
    session.useScreen(board);
    QVERIFY(QDir().mkpath(dataFolderIn(session.folder())));
    writeBytes(dataFolderIn(session.folder()) + u'/' + kPlayer, kNewPlayer);
    const QString failure = failedStep(session, QStringLiteral("e2e_screens-escape-list.png"), [&] {
        const int menu = startInFullScreen(session, board, 0);
        const Scaled scaled = fullScreenClient(board, menu);
        const QRect entree = scaled.at(kEntreeBare).adjusted(2, 2, -2, -2);
        waitFor(
            [&] { return firstMismatch(session.screenshot(), entree, kEntreeColour).isEmpty(); },
            5000, QStringLiteral("the entry panel, scaled"));
        const QRect chooser = inClient("ComboBox1", "Entree");
        // Under the chooser, where its list opens over the entry panel.
        const QRect under =
            scaled.at(QRect(chooser.left() + 10, chooser.bottom() + 4, chooser.width() - 20, 12));
        const auto listOpen = [&] {
            return !firstMismatch(session.screenshot(), under, kEntreeColour).isEmpty();
        };
        expect(!listOpen(), QStringLiteral("a list open at start-up"));
        session.click(scaled.at(QPoint(chooser.right() - 8, chooser.center().y())) -
                      session.clientOrigin());
        waitFor(listOpen, 5000, QStringLiteral("the chooser's list"));
        session.key(QStringLiteral("Escape"));
        waitFor([&] { return !listOpen(); }, 5000, QStringLiteral("the list to close"));
        // Time for a window that would leave full screen to do so.
        holdsFor([&] { return session.geometryOf(session.mainWindow()) == QRect(QPoint(), board); },
                 500, QStringLiteral("Escape on the list left full screen"));
        session.key(QStringLiteral("Escape"));
        waitFor([&] { return session.geometryOf(session.mainWindow()).width() == kClient.width(); },
                5000, QStringLiteral("the second Escape to leave full screen"));
    });
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestScreens::wholeOnASmallScreen_data() {
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<double>("scale");
    QTest::newRow("800 x 600") << QSize(800, 600) << 1.0;
    QTest::newRow("1366 x 768 at 125 %") << QSize(1366, 768) << 1.25;
}

// All of the window on the screen, the entry panel's four edges included, no smaller than needed.
void TestScreens::wholeOnASmallScreen() {
    QFETCH(QSize, screen);
    QFETCH(double, scale);
    Session session;
    session.useScreen(screen, scale);
    const QString failure = failedStep(
        session, QStringLiteral("e2e_screens-%1x%2.png").arg(screen.width()).arg(screen.height()),
        [&] {
            session.start();
            const QRect window = session.windowGeometry();
            expect(QRect(QPoint(), screen).contains(window),
                   QStringLiteral("the window stands at %1, %2, %3 x %4")
                       .arg(window.x())
                       .arg(window.y())
                       .arg(window.width())
                       .arg(window.height()));
            expect(window.width() >= screen.width() - 2 || window.height() >= screen.height() - 2,
                   QStringLiteral("the window is smaller than the screen allows"));
            // Scaled alike both ways under the menu bar, which keeps its height.
            const double drawn = double(window.width()) / kClient.width();
            const int menu = window.height() - qRound(kClient.height() * drawn);
            expect(menu > 10 && menu < 40, QStringLiteral("a menu bar %1 high").arg(menu));
            const QPointF origin(window.left(), window.top() + menu);
            const QRect entree = QRectF(origin + QPointF(kEntreeRect.topLeft()) * drawn,
                                        QSizeF(kEntreeRect.size()) * drawn)
                                     .toAlignedRect()
                                     .adjusted(2, 2, -2, -2);
            waitFor(
                [&] {
                    const QImage shot = session.screenshot();
                    for (const QRect& edge :
                         {QRect(entree.topLeft(), QSize(entree.width(), 1)),
                          QRect(entree.bottomLeft(), QSize(entree.width(), 1)),
                          QRect(entree.topLeft(), QSize(1, entree.height())),
                          QRect(entree.topRight(), QSize(1, entree.height()))}) {
                        if (!firstMismatch(shot, edge, kEntreeColour).isEmpty())
                            return false;
                    }
                    return true;
                },
                5000, QStringLiteral("the entry panel whole on the screen"));
        });
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

// Under QT_SCALE_FACTOR=2 the dots are drawn from their 2x pictures: across a dot's left edge,
// where no shadow falls, two pixels at most between the picture's blue and the dot's yellow.
void TestScreens::sharpUnderAScaleFactor() {
    const QSize screen(1920, 1440);
    constexpr int kScale = 2;
    Session session;
    session.useScreen(screen, kScale);
    QVERIFY(QDir().mkpath(dataFolderIn(session.folder())));
    writeBytes(dataFolderIn(session.folder()) + u'/' + kPlayer, kNewPlayer);
    const QString failure = failedStep(session, QStringLiteral("e2e_screens-scale2.png"), [&] {
        session.start();
        const QRect window = session.windowGeometry();
        const int menu = window.height() - kClient.height() * kScale;
        Scaled scaled{QPointF(window.left(), window.top() + menu), double(kScale)};
        session.focus(session.mainWindow());
        choosePlayerAndPlay(session, scaled);
        session.click(scaled.at(middleOf(inClient("commence"))) - session.clientOrigin());
        const QRect panel = scaled.at(kPanel3).adjusted(8, 8, -8, -8);
        const QImage shot = *waitFor(
            [&]() -> std::optional<QImage> {
                QImage image = session.screenshot();
                if (countDots(image, panel) < 1)
                    return std::nullopt;
                return image;
            },
            kNextQuestionMs, QStringLiteral("the first question"));
        // The row through a dot's middle: the longest run of yellow.
        int bestRow = -1;
        int bestStart = 0;
        int bestLength = 0;
        for (int y = panel.top(); y <= panel.bottom(); ++y) {
            for (int x = panel.left(); x <= panel.right(); ++x) {
                if (!isDot(shot.pixel(x, y)))
                    continue;
                int end = x;
                while (end <= panel.right() && isDot(shot.pixel(end, y)))
                    ++end;
                if (end - x > bestLength) {
                    bestRow = y;
                    bestStart = x;
                    bestLength = end - x;
                }
                x = end;
            }
        }
        expect(bestLength >= 25 * kScale, QStringLiteral("a dot %1 pixels across").arg(bestLength));
        const auto isSlate = [](QRgb c) {
            return qRed(c) >= 40 && qRed(c) <= 80 && qGreen(c) >= 85 && qGreen(c) <= 112 &&
                   qBlue(c) >= 125 && qBlue(c) <= 150;
        };
        int edge = 0;
        for (int x = bestStart - 1; x > panel.left() && !isSlate(shot.pixel(x, bestRow)); --x)
            ++edge;
        expect(edge <= 2, QStringLiteral("a dot's edge %1 pixels wide").arg(edge));
    });
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

QTEST_GUILESS_MAIN(TestScreens)
#include "tst_e2e_screens.moc"
