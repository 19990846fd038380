// SPDX-License-Identifier: GPL-3.0-or-later
// The teachers' program under Xvfb: the class per quantity, a quantity's pupils, one of their
// pages, the grid of another period and its PDF, all from the keyboard.

#include "datafiles.h"
#include "screen.h"
#include "session.h"
#include "suivi.h"

#include <QtTest>
#include <memory>

namespace {
// One answer of a series started on 2 March 2026.
QByteArray line(int second, int number, int answer) {
    return journalText("2026-03-02 09:00:0" + QByteArray::number(second), "2026-03-02 09:00:00", 1,
                       number, QByteArray::number(answer), 900);
}
} // namespace

class TestQuantitiesWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void fromTheGridToAPupilAndAnotherPeriod();

private:
    std::unique_ptr<Session> session;
};

void TestQuantitiesWindow::initTestCase() {
    session = std::make_unique<Session>();
    const QString eleves = session->folder() + QStringLiteral("/Eleves");
    QVERIFY_THROWS_NO_EXCEPTION([&] {
        // Anna reads 1 to 4 right; Bruno reads 5 as 6, then right.
        writeFile(eleves + QStringLiteral("/KAZOU/Anna"), recorded(1, {"Niveau 1 : 4 points."}));
        writeFile(eleves + QStringLiteral("/Journal/Anna.csv"),
                  kJournalHead + line(1, 1, 1) + line(2, 2, 2) + line(3, 3, 3) + line(4, 4, 4));
        writeFile(eleves + QStringLiteral("/KAZOU/Bruno"), recorded(1, {"Niveau 1 : 1 points."}));
        writeFile(eleves + QStringLiteral("/Journal/Bruno.csv"),
                  kJournalHead + line(1, 5, 6) + line(2, 5, 5));
        session->start(QStringLiteral(SUIVI_EXE), {QStringLiteral("Eleves")},
                       QStringLiteral("^Constellation .* suivi de la classe$"));
    }());
}

void TestQuantitiesWindow::cleanupTestCase() {
    session.reset();
}

void TestQuantitiesWindow::fromTheGridToAPupilAndAnotherPeriod() {
    QVERIFY_THROWS_NO_EXCEPTION([&] {
        const QString window = session->mainWindow();
        const QRect whole = session->windowGeometry();
        const auto shaded = [&] {
            return countColour(session->screenshot(), whole, alwaysRight());
        };
        const auto titled = [&](const QString& suffix) {
            waitFor([&] { return session->title(window) == kTitle + suffix; }, 5000,
                    QStringLiteral("the title ending in ") + suffix);
        };
        session->focus(window);
        session->key(QStringLiteral("ctrl+g"));
        titled(QString::fromUtf8(" \xe2\x80\x94 Les quantit\xc3\xa9s"));
        // The four quantities always read right are shaded in the class's grid.
        waitFor([&] { return shaded() > 4 * 100; }, 5000, QStringLiteral("the class's grid"));

        // From 0 to 5, its pupils, and the first of them.
        for (int step = 0; step < 5; ++step)
            session->key(QStringLiteral("Right"));
        session->key(QStringLiteral("Return"));
        session->key(QStringLiteral("Return"));
        titled(QStringLiteral(" — Bruno"));

        // Back to the grid, then this week: the March series are out of it.
        session->key(QStringLiteral("ctrl+g"));
        titled(QString::fromUtf8(" \xe2\x80\x94 Les quantit\xc3\xa9s"));
        waitFor([&] { return shaded() > 4 * 100; }, 5000, QStringLiteral("the grid again"));
        session->key(QStringLiteral("ctrl+d"));
        session->key(QStringLiteral("Down"));
        // No cell shaded: only the legend's swatch, smaller than any cell, keeps the shade.
        waitFor([&] { return shaded() < 4 * 100; }, 5000, QStringLiteral("an empty week's grid"));

        // Ctrl+Shift+P on the grid: the file offered is the class per quantity's, written where
        // the program was started.
        session->key(QStringLiteral("ctrl+shift+p"));
        waitFor(
            [&] { return !session->shownWindows(QStringLiteral("^Exporter en PDF$")).isEmpty(); },
            5000, QStringLiteral("the PDF's file dialog"));
        session->key(QStringLiteral("Return"));
        // Offered in the home, which has no documents folder, never beside the pupils' files.
        const QString pdf = session->home() + QStringLiteral("/quantites.pdf");
        waitFor([&] { return QFileInfo(pdf).size() > 0; }, 5000, QStringLiteral("quantites.pdf"));
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        expect(text.waitForFinished(10000), QStringLiteral("pdftotext did not end"));
        const QString page = QString::fromUtf8(text.readAllStandardOutput());
        expect(page.contains(QString::fromUtf8("La classe par quantit\xc3\xa9")),
               QStringLiteral("not the class per quantity: ") + page.left(300));
    }());
}

QTEST_GUILESS_MAIN(TestQuantitiesWindow)
#include "tst_e2e_quantities.moc"
