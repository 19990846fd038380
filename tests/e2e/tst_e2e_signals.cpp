// SPDX-License-Identifier: GPL-3.0-or-later
// The program ended by the system, as at logout or shutdown, through the real program under
// Xvfb: SIGTERM or SIGHUP in the middle of a series, and SIGTERM while "C'est fini pour cette
// fois !" is on screen. The program ends as when its window is closed, and the series is in the
// results file and in the journal.

#include "datafiles.h"
#include "places.h"
#include "screen.h"
#include "session.h"

#include <QDir>
#include <QFile>
#include <QtTest>
#include <csignal>
#include <optional>

using namespace places;

namespace {
const QString kPlayer = QStringLiteral("Lou");
constexpr int kRightAnswers = 3;
// A level-1 series lasts 100 ticks of 700 ms.
constexpr int kSeriesMs = 70000;

// The program on a folder where the pupil is registered, the pupil chosen, a series started and
// kRightAnswers right answers given; the next question is on show.
void playSome(Session& session) {
    const QString data = dataFolderIn(session.folder());
    expect(QDir().mkpath(data), QStringLiteral("no data folder"));
    QFile file(data + u'/' + kPlayer);
    expect(file.open(QIODevice::WriteOnly) && file.write(kNewPlayer) == kNewPlayer.size(),
           QStringLiteral("cannot write the pupil's file"));
    file.close();
    playRightAnswers(session, kPlayer, kRightAnswers);
}

// The series recorded at level 1, and one journal line for each answer and the question left.
void checkRecorded(const Session& session) {
    QCOMPARE(fileBytes(dataFolderIn(session.folder()) + u'/' + kPlayer),
             recorded(1, {"Niveau 1 : " + QByteArray::number(kRightAnswers) + " points."}));
    const QByteArray journal = fileBytes(journalFileIn(session.folder(), kPlayer));
    QVERIFY2(journal.startsWith(kJournalHead), journal.constData());
    QCOMPARE(journal.count('\n'), kJournalHead.count('\n') + kRightAnswers + 1);
}
} // namespace

class TestSignals : public QObject {
    Q_OBJECT

private slots:
    void endedInASeries_data();
    void endedInASeries();
    void endedWithTheEndOnScreen();
};

void TestSignals::endedInASeries_data() {
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGHUP") << int(SIGHUP);
}

void TestSignals::endedInASeries() {
    QFETCH(int, signal);
    Session session;
    QVERIFY_THROWS_NO_EXCEPTION([&] {
        playSome(session);
        session.sendSignal(signal);
    }());
    QVERIFY2(session.endsWithin(5000), qPrintable(session.programLog()));
    checkRecorded(session);
}

void TestSignals::endedWithTheEndOnScreen() {
    Session session;
    QVERIFY_THROWS_NO_EXCEPTION([&] {
        playSome(session);
        waitFor([&] { return !session.shownWindows(QStringLiteral("^constellation$")).isEmpty(); },
                kSeriesMs + 30000, QStringLiteral("the message at the end of the series"));
        session.sendSignal(SIGTERM);
    }());
    QVERIFY2(session.endsWithin(5000), qPrintable(session.programLog()));
    checkRecorded(session);
}

QTEST_GUILESS_MAIN(TestSignals)
#include "tst_e2e_signals.moc"
