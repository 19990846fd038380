// SPDX-License-Identifier: GPL-3.0-or-later
// The on-screen keypad on the real program under Xvfb, by clicks alone as on a touch board:
// shown beside the exercise when this computer chose it, the window wider and the exercise where
// it stands; a series started with its "Valider", answers typed and validated on it, right and
// wrong, "Effacer" erasing.

#include "datafiles.h"
#include "places.h"
#include "screen.h"
#include "session.h"

#include <QDir>
#include <QtTest>
#include <optional>

using namespace places;

namespace {
const QString kPlayer = QStringLiteral("Jules");
constexpr int kNextQuestionMs = 8000;
const QRect kKeypad = inClient("Keypad");

// The middle of a key, in the client area: 7 8 9, 4 5 6, 1 2 3, then 0 across, then "Effacer"
// and "Valider".
QPoint keyOf(const QString& name) {
    constexpr int kMargin = 8;
    constexpr int kStep = 68;
    constexpr int kHalf = 30;
    int column = 1;
    int row = 3;
    if (name == QStringLiteral("Effacer") || name == QStringLiteral("Valider")) {
        row = 4;
        return kKeypad.topLeft() +
               QPoint(name == QStringLiteral("Effacer") ? 54 : 156, kMargin + row * kStep + kHalf);
    }
    if (const int digit = name.toInt(); digit > 0) {
        column = (digit - 1) % 3;
        row = 2 - (digit - 1) / 3;
    }
    return kKeypad.topLeft() +
           QPoint(kMargin + column * kStep + kHalf, kMargin + row * kStep + kHalf);
}
} // namespace

class TestKeypad : public QObject {
    Q_OBJECT

private slots:
    void answersByClicksAlone();
};

void TestKeypad::answersByClicksAlone() {
    Session session;
    session.setOption(QStringLiteral("clavierEcran"), true);
    QVERIFY(QDir().mkpath(dataFolderIn(session.folder())));
    writeBytes(dataFolderIn(session.folder()) + u'/' + kPlayer, kNewPlayer);
    const QList<Picture> pictures = loadPictures();
    QString failure;
    try {
        session.start();
        const auto click = [&](const QString& keys) {
            for (const QString& name : keys.split(u' '))
                session.click(keyOf(name));
        };
        expect(session.windowGeometry().width() == 1120,
               QStringLiteral("the window is %1 wide").arg(session.windowGeometry().width()));
        session.replaceText(kChooser, kPlayer);
        waitFor([&] { return session.title(session.mainWindow()).contains(kPlayer); }, 5000,
                QStringLiteral("the pupil's title"));
        session.click(kJouer);
        // "Valider" on the "Commencer" screen starts the series, as Enter does.
        waitFor(
            [&] {
                return !firstMismatch(session.screenshot(), session.onScreen(kEntreeBare),
                                      kEntreeColour)
                            .isEmpty();
            },
            5000, QStringLiteral("the exercise screen"));
        click(QStringLiteral("Valider"));
        const QRect non = session.onScreen(kLabel3);
        std::optional<Question> question;
        for (int answer = 0; answer < 3; ++answer) {
            bool corrected = false;
            question = waitForQuestionAfter(
                session, pictures, question, kNextQuestionMs, [&](const QImage& screen) {
                    corrected = corrected || countColour(screen, non, kNon) > 50;
                });
            expect(!corrected, QStringLiteral("a right answer was shown wrong"));
            const QString digit = QString::number(question->quantity);
            // A slip of the finger, erased.
            click(QStringLiteral("0 Effacer ") + digit + QStringLiteral(" Valider"));
        }
        question = waitForQuestionAfter(session, pictures, question, kNextQuestionMs);
        click(QString::number(question->quantity) + QStringLiteral(" 0 Valider"));
        waitFor([&] { return countColour(session.screenshot(), non, kNon) > 50; }, 5000,
                QStringLiteral("\"NON\" after a wrong answer"));
    } catch (const StepFailed& step) {
        failure = QString::fromStdString(step.what());
        qInfo("the program's output:\n%s", qPrintable(session.programLog()));
        session.saveScreenshot(QStringLiteral("e2e_keypad-failure.png"));
    }
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

QTEST_GUILESS_MAIN(TestKeypad)
#include "tst_e2e_keypad.moc"
