// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher acts on what the teachers' program shows, under Xvfb with the keyboard alone: sets a
// pupil's level from her page, opens the support groups, and exports them: what the PDF says,
// and the group noted for later.

#include "datafiles.h"
#include "screen.h"
#include "session.h"
#include "suivi.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QtTest>
#include <memory>

namespace {
const QByteArray kZoe = recorded(5, {"Niveau 4 : 22 points.", "Niveau 5 : 9 points."});

// A series of Monday 4 January 2027 at level 7: 16 read 61 and 47 read 74, three times each.
QByteArray swapsJournal() {
    QByteArray journal = kJournalHead;
    for (int i = 0; i < 3; ++i) {
        const QByteArray second = QByteArray::number(10 + i);
        journal += "2027-01-04 09:00:" + second + ";2027-01-04 09:00:00;7;16;61;0;1500\n";
        journal += "2027-01-04 09:01:" + second + ";2027-01-04 09:00:00;7;47;74;0;1500\n";
    }
    return journal;
}
} // namespace

class TestGroupsWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void levelChangedFromThePupilsPage();
    void groupsOpened();
    void groupsExportedAndNoted();

private:
    std::unique_ptr<Session> session;
    QString eleves;
};

void TestGroupsWindow::initTestCase() {
    session = std::make_unique<Session>();
    eleves = session->folder() + QStringLiteral("/Eleves");
    QVERIFY_THROWS_NO_EXCEPTION([&] {
        writeFile(eleves + QStringLiteral("/KAZOU/Zo\u00e9"), kZoe);
        writeFile(eleves + QStringLiteral("/KAZOU/Anna"), registered(7));
        writeFile(eleves + QStringLiteral("/Journal/Anna.csv"), swapsJournal());
        session->start(QStringLiteral(SUIVI_EXE), {QStringLiteral("Eleves")},
                       QStringLiteral("^Constellation .* suivi de la classe$"));
    }());
}

void TestGroupsWindow::cleanupTestCase() {
    session.reset();
}

void TestGroupsWindow::levelChangedFromThePupilsPage() {
    QVERIFY_THROWS_NO_EXCEPTION([&] {
        const QString window = session->mainWindow();
        session->focus(window);
        session->type(QStringLiteral("zoe"));
        session->key(QStringLiteral("Return"));
        waitFor([&] { return session->title(window) == kTitle + QStringLiteral(" — Zo\u00e9"); },
                5000, QStringLiteral("Zoé's page"));

        // The level asked for, then the question; Escape on the question changes nothing.
        const auto askLevel3 = [&] {
            // Without a window manager, the closed boxes leave the focus nowhere.
            session->focus(window);
            session->key(QStringLiteral("ctrl+n"));
            waitFor(
                [&] {
                    return !session->shownWindows(QStringLiteral("^Changer de niveau$")).isEmpty();
                },
                5000, QStringLiteral("the level's dialog"));
            session->key(QStringLiteral("ctrl+a"));
            session->type(QStringLiteral("3"));
            session->key(QStringLiteral("Return"));
            waitFor(
                [&] {
                    return !session->shownWindows(QStringLiteral("^") + kTitle + u'$').isEmpty();
                },
                5000, QStringLiteral("the question"));
        };
        askLevel3();
        session->key(QStringLiteral("Escape"));
        waitFor(
            [&] { return session->shownWindows(QStringLiteral("^") + kTitle + u'$').isEmpty(); },
            5000, QStringLiteral("the question gone"));
        QFile file(eleves + QStringLiteral("/KAZOU/Zo\u00e9"));
        expect(file.open(QIODevice::ReadOnly) && file.readAll() == kZoe,
               QStringLiteral("Zoé's file changed after Escape"));
        file.close();

        askLevel3();
        session->key(QStringLiteral("Return"));
        waitFor(
            [&] {
                QFile changed(eleves + QStringLiteral("/KAZOU/Zo\u00e9"));
                return changed.open(QIODevice::ReadOnly) &&
                       changed.readAll() ==
                           recorded(3, {"Niveau 4 : 22 points.", "Niveau 5 : 9 points."});
            },
            5000, QStringLiteral("Zoé's file at level 3"));
        // The note follows the file's change: waited for, not read at once.
        waitFor(
            [&] {
                QFile notes(eleves + QStringLiteral("/Suivi/niveaux.csv"));
                return notes.open(QIODevice::ReadOnly) &&
                       notes.readAll().contains(";Zo\xc3\xa9;5;3\n");
            },
            5000, QStringLiteral("the change noted"));
        expect(session->title(window) == kTitle + QStringLiteral(" — Zo\u00e9"),
               QStringLiteral("still on Zoé's page"));
    }());
}

void TestGroupsWindow::groupsOpened() {
    QVERIFY_THROWS_NO_EXCEPTION([&] {
        const QString window = session->mainWindow();
        session->focus(window);
        session->key(QStringLiteral("ctrl+shift+g"));
        waitFor([&] { return session->title(window) == kTitle + QStringLiteral(" — Les groupes"); },
                5000, QStringLiteral("the groups"));
        // Enter on the first pupil of the first group opens her page.
        session->key(QStringLiteral("Return"));
        waitFor([&] { return session->title(window) == kTitle + QStringLiteral(" — Anna"); }, 5000,
                QStringLiteral("Anna's page from the groups"));
    }());
}

void TestGroupsWindow::groupsExportedAndNoted() {
    QVERIFY_THROWS_NO_EXCEPTION([&] {
        const QString window = session->mainWindow();
        session->focus(window);
        session->key(QStringLiteral("ctrl+shift+g"));
        waitFor([&] { return session->title(window) == kTitle + QStringLiteral(" — Les groupes"); },
                5000, QStringLiteral("the groups again"));
        session->key(QStringLiteral("ctrl+shift+p"));
        waitFor(
            [&] { return !session->shownWindows(QStringLiteral("^Exporter en PDF$")).isEmpty(); },
            5000, QStringLiteral("the PDF's file dialog"));
        session->key(QStringLiteral("Return"));
        const QString pdf = session->home() + QStringLiteral("/groupes.pdf");
        waitFor([&] { return QFileInfo(pdf).size() > 0; }, 5000, QStringLiteral("groupes.pdf"));
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        expect(text.waitForFinished(10000), QStringLiteral("pdftotext did not end"));
        const QString pages = QString::fromUtf8(text.readAllStandardOutput());
        // Anna's swaps: 6 of her 6 answers; the quantities to bring, from her own errors.
        for (const QString& words : {QStringLiteral("Les groupes : Dizaines et unités inversées"),
                                     QStringLiteral("À apporter : 16 et 47"),
                                     QStringLiteral("Anna — 16 lu 61, 47 lu 74 : 6 fois sur 6")})
            expect(pages.contains(words), words + QStringLiteral(" not in: ") + pages.left(400));
        // Noted under Eleves/Suivi, for the view to tell later whether it worked.
        // Noted once the PDF is written: waited for.
        waitFor(
            [&] {
                QFile notes(eleves + QStringLiteral("/Suivi/groupes.csv"));
                return notes.open(QIODevice::ReadOnly) &&
                       notes.readAll().contains(";inversees;Anna;16 47\n");
            },
            5000, QStringLiteral("the group noted"));
    }());
}

QTEST_GUILESS_MAIN(TestGroupsWindow)
#include "tst_e2e_groups.moc"
