// SPDX-License-Identifier: GPL-3.0-or-later
// The teachers' program under Xvfb with the class on a school's share, reached through sshfs
// from an sshd that the test starts on this computer. The share's server stops answering while
// the support groups are read: "Quitter" still ends the program at once, the reading stuck on
// the share left behind.

#include "datafiles.h"
#include "session.h"
#include "sharedfolder.h"
#include "suivi.h"

#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>
#include <QtTest>

namespace {
// The program's end waits half a second for its readings; a loaded machine takes some more.
constexpr int kEndsWithinMs = 1000;
constexpr int kStepMs = 5000;

// Whether the program has ended its work: its main thread is gone. The kernel keeps the process
// until the thread waiting for the share gets its answer (sshfs cannot take a request back).
bool hasEnded(qint64 program) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(program));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    // "PID (name) STATE …": a zombie's main thread has ended.
    const QByteArray text = stat.readAll();
    const qsizetype name = text.lastIndexOf(')');
    return name >= 0 && text.mid(name + 2, 1) == "Z";
}
} // namespace

class TestSuiviShare : public QObject {
    Q_OBJECT

private slots:
    void quitWhileAReadingIsStuck();
};

void TestSuiviShare::quitWhileAReadingIsStuck() {
    SharedFolder folder(true);
    if (!folder.skipped.isEmpty())
        QSKIP(qPrintable(folder.skipped));
    Session session;
    session.startIn(folder.path());
    // The server answers again before the program and the share go.
    const auto cleanUp = qScopeGuard([&] {
        if (QTest::currentTestFailed())
            qInfo("the program's output:\n%s", qPrintable(session.programLog()));
        folder.resume();
        session.stop();
    });
    QVERIFY_THROWS_NO_EXCEPTION([&] {
        writeFile(folder.dataFile(QStringLiteral("Anna")), registered(7));
        writeFile(journalFileIn(folder.path(), QStringLiteral("Anna")),
                  kJournalHead +
                      journalText("2027-01-04 09:00:10", "2027-01-04 09:00:00", 7, 16, "61", 1500));
        session.start(QStringLiteral(SUIVI_EXE), {QStringLiteral("Eleves")},
                      QStringLiteral("^Constellation .* suivi de la classe$"));
        const QString window = session.mainWindow();
        folder.pause();
        session.focus(window);
        session.key(QStringLiteral("ctrl+shift+g"));
        waitFor([&] { return session.title(window) == kTitle + QStringLiteral(" — Les groupes"); },
                kStepMs, QStringLiteral("the groups' page"));
    }());
    const qint64 program = session.programId();
    QElapsedTimer closing;
    closing.start();
    QVERIFY_THROWS_NO_EXCEPTION(session.key(QStringLiteral("ctrl+q")));
    QVERIFY_THROWS_NO_EXCEPTION(waitFor([&] { return hasEnded(program); }, kEndsWithinMs,
                                        QStringLiteral("the program's end")));
    qInfo("ended %lld ms after Quitter", static_cast<long long>(closing.elapsed()));
    // Once the server answers, the kernel lets the reading go, and the process with it.
    folder.resume();
    QVERIFY(session.endsWithin(kStepMs));
}

QTEST_GUILESS_MAIN(TestSuiviShare)
#include "tst_e2e_suivishare.moc"
