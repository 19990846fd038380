// SPDX-License-Identifier: GPL-3.0-or-later
// The teachers' program under Xvfb: it opens on a class folder, the teacher picks a pupil with
// the keyboard, and that pupil's page shows and keeps up with the folder.

#include "datafiles.h"
#include "screen.h"
#include "session.h"
#include "suivi.h"

#include <QFile>
#include <QtTest>
#include <memory>
#include <optional>

namespace {
// Nine lines of a series at level 1 that read first to first + 8 right.
QByteArray rightSeries(const QByteArray& start, int first) {
    QByteArray lines;
    for (int n = first; n < first + 9; ++n)
        lines += journalText(start, start, 1, n, QByteArray::number(n), 900);
    return lines;
}
} // namespace

class TestSuiviWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void choosingAPupilShowsThePage();
    void keyboardAloneAndFreshness();

private:
    std::unique_ptr<Session> session;
};

void TestSuiviWindow::initTestCase() {
    session = std::make_unique<Session>();
    const QString eleves = session->folder() + QStringLiteral("/Eleves");
    QVERIFY_THROWS_NO_EXCEPTION([&] {
        writeFile(eleves + QStringLiteral("/KAZOU/Anna"), recorded(2, {"Niveau 1 : 25 points."}));
        writeFile(eleves + QStringLiteral("/KAZOU/Bruno"), kNewPlayer);
        writeFile(eleves + QStringLiteral("/KAZOU/\u00c9loi"), kNewPlayer);
        QByteArray journal = kJournalHead;
        for (int n = 1; n <= 9; ++n) {
            journal += journalText("2026-03-02 09:00:0" + QByteArray::number(n),
                                   "2026-03-02 09:00:00", 1, n, QByteArray::number(n), 900);
        }
        writeFile(session->folder() + QStringLiteral("/Eleves/Journal/Anna.csv"), journal);
        session->start(QStringLiteral(SUIVI_EXE), {QStringLiteral("Eleves")},
                       QStringLiteral("^Constellation .* suivi de la classe$"));
    }());
}

void TestSuiviWindow::cleanupTestCase() {
    session.reset();
}

void TestSuiviWindow::choosingAPupilShowsThePage() {
    QVERIFY_THROWS_NO_EXCEPTION([&] {
        const QString window = session->mainWindow();
        expect(session->title(window) == kTitle,
               QStringLiteral("title: ") + session->title(window));
        const QRect whole = session->windowGeometry();
        expect(countColour(session->screenshot(), whole, alwaysRight()) == 0,
               QStringLiteral("a pupil's grid before any pupil was chosen"));

        // The filter field has the focus: narrow the class to Anna, go to the table, choose her.
        session->focus(window);
        session->type(QStringLiteral("Anna"));
        session->key(QStringLiteral("Tab"));
        session->key(QStringLiteral("Return"));
        waitFor([&] { return session->title(window) == kTitle + QStringLiteral(" — Anna"); }, 5000,
                QStringLiteral("the title naming Anna"));
        // Her nine quantities, all read right, shaded on her page's grid.
        waitFor([&] { return countColour(session->screenshot(), whole, alwaysRight()) > 9 * 100; },
                5000, QStringLiteral("Anna's grid"));
    }());
}

void TestSuiviWindow::keyboardAloneAndFreshness() {
    const QString eleves = session->folder() + QStringLiteral("/Eleves");
    QVERIFY_THROWS_NO_EXCEPTION([&] {
        const QString window = session->mainWindow();
        const auto shows = [&](const QString& where, const QString& what) {
            waitFor([&] { return session->title(window) == kTitle + where; }, 5000, what);
        };
        session->focus(window);
        session->key(QStringLiteral("Escape"));
        shows(QString(), QStringLiteral("the class after Escape"));
        // A search without accents, then Enter on the only pupil found.
        session->key(QStringLiteral("ctrl+f"));
        session->type(QStringLiteral("ELOI"));
        session->key(QStringLiteral("Return"));
        shows(QStringLiteral(" — \u00c9loi"), QStringLiteral("Éloi's page"));
        session->key(QStringLiteral("alt+Left"));
        shows(QString(), QStringLiteral("the class after Alt+Left"));

        // A pupil registers; F5 reads the folder at once.
        writeFile(eleves + QStringLiteral("/KAZOU/Zo\u00e9"), kNewPlayer);
        session->key(QStringLiteral("F5"));
        session->key(QStringLiteral("ctrl+f"));
        session->type(QStringLiteral("zoe"));
        session->key(QStringLiteral("Return"));
        shows(QStringLiteral(" — Zo\u00e9"), QStringLiteral("Zoé's page after F5"));
        session->key(QStringLiteral("BackSpace"));
        shows(QString(), QStringLiteral("the class after Backspace"));

        // Anna plays a series on another computer while her page is open: no key is pressed.
        session->key(QStringLiteral("ctrl+f"));
        session->type(QStringLiteral("anna"));
        session->key(QStringLiteral("Return"));
        shows(QStringLiteral(" — Anna"), QStringLiteral("Anna's page"));
        const QRect whole = session->windowGeometry();
        QFile journal(eleves + QStringLiteral("/Journal/Anna.csv"));
        expect(journal.open(QIODevice::Append) &&
                   journal.write(rightSeries("2026-03-03 09:00:00", 11)) > 0,
               QStringLiteral("cannot append to Anna's journal"));
        journal.close();
        writeFile(eleves + QStringLiteral("/KAZOU/Anna"),
                  recorded(1, {"Niveau 1 : 25 points.", "Niveau 1 : 9 points."}));
        waitFor([&] { return countColour(session->screenshot(), whole, alwaysRight()) > 18 * 100; },
                10000, QStringLiteral("Anna's new series on her grid"));
    }());
}

QTEST_GUILESS_MAIN(TestSuiviWindow)
#include "tst_e2e_suivi.moc"
