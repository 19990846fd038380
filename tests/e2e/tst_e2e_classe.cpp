// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher names her class and writes a word for a pupil's parents, under Xvfb with the
// keyboard alone; the class's name heads the printed pages and the word fills its frame, both
// as plain text.

#include "datafiles.h"
#include "session.h"
#include "suivi.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QtTest>
#include <memory>
#include <optional>

namespace {
// The tags would vanish from a page that read the name as rich text, and "%1" would be replaced by
// a later QString::arg(). The tests look for this exact string in the file and in the PDFs, so
// either slip fails them.
const QString kClassName = QStringLiteral("CP de Mme <b>Martin</b> %1");
// Holds no double quote: the row expected in mots.csv puts the word between quotes just as it
// stands, with no escaping.
const QString kWord = QStringLiteral("Bravo <i>Anna</i> %2 !");

// Anna's series of 2 March 2026, her answers to 1 to 9 after the first, 1.5 s each.
QByteArray annasJournal() {
    QByteArray journal = kJournalHead;
    // One digit at a time: i is glued after "09:00:0", so 9 gives 09:00:09, while 10 would give
    // the malformed 09:00:010.
    for (int i = 1; i <= 9; ++i)
        journal += journalText("2026-03-02 09:00:0" + QByteArray::number(i), "2026-03-02 09:00:00",
                               1, i, QByteArray::number(i), 1500);
    return journal;
}

// The "-" sends the text to standard output instead of a file beside the PDF. waitForFinished() is
// also false when pdftotext cannot start, so a machine without it stops here too.
QString pdfText(const QString& pdf) {
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    expect(text.waitForFinished(10000), QStringLiteral("pdftotext did not end"));
    return QString::fromUtf8(text.readAllStandardOutput());
}

// A file that is absent or cannot be opened reads as empty, so a caller polling for an ending just
// tries again.
QByteArray fileBytesAt(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

// Both tests drive one running program on one folder, and Qt Test runs them in the order declared.
// The second depends on the first: the heading it expects in parents.pdf comes from the class,
// teacher and year saved by classNamedFromTheMenu().
class TestClassWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void classNamedFromTheMenu();
    void wordForTheParents();

private:
    // The windows of that title, once one is shown.
    std::optional<QStringList> shown(const QString& title) const {
        // An empty list becomes nullopt, which waitFor() takes as "not yet"; callers can therefore
        // use first() on what it returns.
        const QStringList windows = session->shownWindows(title);
        return windows.isEmpty() ? std::nullopt : std::optional(windows);
    }

    std::unique_ptr<Session> session;
    QString eleves;
};

void TestClassWindow::initTestCase() {
    session = std::make_unique<Session>();
    eleves = session->folder() + QStringLiteral("/Eleves");
    // The lambda is called on the spot, so a step that throws fails this function. Qt Test then
    // skips the tests, which would otherwise use a session that never started. The pupil's files
    // are written before start(), so that the program finds them when it opens.
    QVERIFY_THROWS_NO_EXCEPTION([&] {
        writeFile(eleves + QStringLiteral("/KAZOU/Anna"), recorded(1, {"Niveau 1 : 9 points."}));
        writeFile(eleves + QStringLiteral("/Journal/Anna.csv"), annasJournal());
        session->start(QStringLiteral(SUIVI_EXE), {QStringLiteral("Eleves")},
                       QStringLiteral("^Constellation .* suivi de la classe$"));
    }());
}

void TestClassWindow::cleanupTestCase() {
    session.reset();
}

void TestClassWindow::classNamedFromTheMenu() {
    QVERIFY_THROWS_NO_EXCEPTION([&] {
        const QString window = session->mainWindow();
        session->focus(window);
        session->key(QStringLiteral("alt+f"));
        session->key(QStringLiteral("c"));
        const auto dialogs = waitFor([&] { return shown(QStringLiteral("^Classe$")); }, 5000,
                                     QStringLiteral("the class's dialog"));
        // The keys go to the window that has the focus, so each dialog is given it before anything
        // is typed, and the main window gets it back afterwards.
        session->focus(dialogs->first());
        session->type(kClassName);
        session->key(QStringLiteral("Tab"));
        session->type(QStringLiteral("Mme Martin"));
        session->key(QStringLiteral("Tab"));
        // Not a school year: the dialog says so and stays.
        session->type(QStringLiteral("2026"));
        session->key(QStringLiteral("Return"));
        // A fixed pause, because the expected result is that nothing happens: waiting for the
        // dialog to be there would succeed at once, before the program had handled Return.
        QThread::msleep(500);
        expect(!session->shownWindows(QStringLiteral("^Classe$")).isEmpty(),
               QStringLiteral("the dialog closed on a wrong year"));
        expect(!QFileInfo::exists(eleves + QStringLiteral("/Suivi/classe.conf")),
               QStringLiteral("a wrong year written"));
        // The year field still holds "2026" with the cursor after it, so the minus and "2027"
        // complete it to "2026-2027".
        session->key(QStringLiteral("minus"));
        session->type(QStringLiteral("2027"));
        session->key(QStringLiteral("Return"));
        // Compared with the end of the file only, so lines written before these three do not
        // matter, but their order and the last newline do.
        const QByteArray expected =
            "classe=" + kClassName.toUtf8() + "\nenseignant=Mme Martin\nannee=2026-2027\n";
        waitFor(
            [&] {
                return fileBytesAt(eleves + QStringLiteral("/Suivi/classe.conf"))
                    .endsWith(expected);
            },
            5000, QStringLiteral("classe.conf"));

        // The class table's PDF, from the window: its heading is the class's name.
        session->focus(window);
        session->key(QStringLiteral("ctrl+shift+p"));
        waitFor(
            [&] { return !session->shownWindows(QStringLiteral("^Exporter en PDF$")).isEmpty(); },
            5000, QStringLiteral("the PDF's file dialog"));
        // Accepts the name and folder the dialog proposes, which the next line expects to be
        // classe.pdf in the session's home.
        session->key(QStringLiteral("Return"));
        const QString pdf = session->home() + QStringLiteral("/classe.pdf");
        // A missing file has size 0, so this waits for both its creation and its first bytes. A
        // new QFileInfo is made at each try because one object keeps the size it first read.
        waitFor([&] { return QFileInfo(pdf).size() > 0; }, 5000, QStringLiteral("classe.pdf"));
        const QString page = pdfText(pdf);
        expect(page.contains(kClassName + QStringLiteral(" — Mme Martin — 2026-2027")),
               QStringLiteral("no heading of the class: ") + page.left(300));
        expect(!page.contains(QStringLiteral("— Eleves")),
               QStringLiteral("the folder's name still heads the page"));
    }());
}

void TestClassWindow::wordForTheParents() {
    QVERIFY_THROWS_NO_EXCEPTION([&] {
        const QString window = session->mainWindow();
        session->focus(window);
        session->key(QStringLiteral("ctrl+f"));
        session->type(QStringLiteral("anna"));
        session->key(QStringLiteral("Return"));
        // The title is the sign that Anna's page is open; Ctrl+M sent earlier could reach the
        // program before a pupil is chosen.
        waitFor([&] { return session->title(window) == kTitle + QStringLiteral(" — Anna"); }, 5000,
                QStringLiteral("Anna's page"));
        session->key(QStringLiteral("ctrl+m"));
        const auto dialogs = waitFor([&] { return shown(QStringLiteral("^Mot de l'enseignant$")); },
                                     5000, QStringLiteral("the word's dialog"));
        session->focus(dialogs->first());
        session->type(kWord);
        session->key(QStringLiteral("ctrl+Return"));
        waitFor(
            [&] {
                // The row must end with ;Anna;"Bravo <i>Anna</i> %2 !" and a newline; the columns
                // before the name are left unchecked.
                return fileBytesAt(eleves + QStringLiteral("/Suivi/mots.csv"))
                    .endsWith(";Anna;\"" + kWord.toUtf8() + "\"\n");
            },
            5000, QStringLiteral("mots.csv"));

        // « Fichier › Exporter les pages des parents en PDF… »
        session->focus(window);
        session->key(QStringLiteral("alt+f"));
        session->key(QStringLiteral("p"));
        waitFor(
            [&] {
                return !session
                            ->shownWindows(
                                QStringLiteral("^Exporter les pages des parents en PDF$"))
                            .isEmpty();
            },
            5000, QStringLiteral("the parents' file dialog"));
        session->key(QStringLiteral("Return"));
        const QString pdf = session->home() + QStringLiteral("/parents.pdf");
        waitFor([&] { return QFileInfo(pdf).size() > 0; }, 5000, QStringLiteral("parents.pdf"));
        const QString page = pdfText(pdf);
        expect(page.contains(kClassName + QStringLiteral(" — Mme Martin — 2026-2027")),
               QStringLiteral("no heading of the class: ") + page.left(300));
        expect(page.contains(kWord), QStringLiteral("no word in its frame: ") + page);
        // Wrapped in its column: read as one line.
        expect(page.simplified().contains(
                   QStringLiteral("Reconnaît les quantités de 1 à 9 en 1,5 s.")),
               QStringLiteral("no speed: ") + page);
    }());
}

// No GUI application is needed in the test's own process: the windows belong to the program that
// the session starts.
QTEST_GUILESS_MAIN(TestClassWindow)
#include "tst_e2e_classe.moc"
