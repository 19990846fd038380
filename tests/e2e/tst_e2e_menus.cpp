// SPDX-License-Identifier: GPL-3.0-or-later
// The teachers' program's menus from the keyboard of French, Belgian and Swiss schools: each
// opens with Alt and its letter, pressed by keycode, without AltGr or a dead key; Enter then
// runs its first item, whose dialog shows.

#include "datafiles.h"
#include "session.h"
#include "suivi.h"

#include <QtTest>

namespace {
// The X keycodes of the letters F and L: the same key on the fr, be and ch layouts (pc105).
constexpr int kKeyF = 41;
constexpr int kKeyL = 46;
} // namespace

class TestMenus : public QObject {
    Q_OBJECT

private slots:
    void everyMenuByAltAndALetter_data();
    void everyMenuByAltAndALetter();
};

void TestMenus::everyMenuByAltAndALetter_data() {
    QTest::addColumn<QString>("layout");
    QTest::newRow("fr") << u"fr"_qs;
    QTest::newRow("be") << u"be"_qs;
    QTest::newRow("ch") << u"ch"_qs;
}

void TestMenus::everyMenuByAltAndALetter() {
    QFETCH(QString, layout);
    Session session;
    session.useKeyboardLayout(layout);
    QVERIFY_THROWS_NO_EXCEPTION([&] {
        writeFile(session.folder() + u"/Eleves/KAZOU/Zoé"_qs, kNewPlayer);
        session.start(QStringLiteral(SUIVI_EXE), {u"Eleves"_qs},
                      u"^Constellation .* suivi de la classe$"_qs);
        const QString window = session.mainWindow();
        const auto dialogShows = [&](const QString& title) {
            const QString pattern = u"^"_qs + title + u'$';
            waitFor([&] { return !session.shownWindows(pattern).isEmpty(); }, 5000, title);
            // Closed with Escape once it has the keyboard, which a new window takes in its time.
            waitFor(
                [&] {
                    const QStringList shown = session.shownWindows(pattern);
                    if (shown.isEmpty())
                        return true;
                    session.focus(shown.first());
                    session.key(u"Escape"_qs);
                    QThread::msleep(300);
                    return session.shownWindows(pattern).isEmpty();
                },
                5000, title + u" closed"_qs);
        };
        session.focus(window);
        // « Fichier » › « Ouvrir un dossier… »
        session.key(u"alt+%1"_qs.arg(kKeyF));
        session.key(u"Return"_qs);
        dialogShows(u"Choisir le dossier Eleves"_qs);
        // Zoé's row chosen in the table, then « Élève » › « Changer de niveau… »
        session.focus(window);
        session.key(u"ctrl+f"_qs);
        session.type(u"zoe"_qs);
        session.key(u"Down"_qs);
        session.key(u"alt+%1"_qs.arg(kKeyL));
        session.key(u"Return"_qs);
        dialogShows(u"Changer de niveau"_qs);
        // And from her page.
        session.focus(window);
        session.key(u"Return"_qs);
        waitFor([&] { return session.title(window) == kTitle + u" — Zoé"_qs; }, 5000,
                u"Zoé's page"_qs);
        session.key(u"alt+%1"_qs.arg(kKeyL));
        session.key(u"Return"_qs);
        dialogShows(u"Changer de niveau"_qs);
    }());
}

QTEST_GUILESS_MAIN(TestMenus)
#include "tst_e2e_menus.moc"
