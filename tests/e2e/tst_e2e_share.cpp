// SPDX-License-Identifier: GPL-3.0-or-later
// The real program under Xvfb with its data folder on a school's share, reached through sshfs
// from an sshd that the test starts on this computer (as root, like the robustness test of the
// share). A series under way, the share's server stops answering as the pupil chooses "Changer de
// joueur": the entry screen shows at once and the chooser still takes keys; a few seconds later
// the teacher is told that the series is kept. Once the server answers again, the series, its
// journal and the presence given back reach the share, each once. A registration on the silent
// share is told too, without a series to keep, and made once the share answers.

#include "boxes.h"
#include "datafiles.h"
#include "facts.h"
#include "places.h"
#include "screen.h"
#include "session.h"
#include "sharedfolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QtTest>
#include <optional>

using namespace places;

namespace {
const QString kPupil = QStringLiteral("Zoé");
const QString kNewPupil = QStringLiteral("Nina");
constexpr int kLevel = 2;
constexpr int kRightAnswers = 3;
// The window waits half a second for the share, then goes on without it.
constexpr int kEntryScreenMs = 2000;
// The teacher is told once the share has been late for 3 s.
constexpr int kToldAfterMs = 3000;
// A loaded machine may be slow to show the box; the share, to take up its requests again.
constexpr int kToldWithinMs = 10000;
constexpr int kSettleMs = 20000;
// No pupil of the class: the chooser shows it and claims nobody.
const QString kTyped = QStringLiteral("mmmmmmmmmm");

bool showsEntryScreen(const Session& session) {
    return firstMismatch(session.screenshot(), session.onScreen(kEntreeBare), kEntreeColour)
        .isEmpty();
}

// How wide the chooser's text stands.
int chooserInk(const Session& session) {
    return inkBounds(session.screenshot(), session.onScreen(kChooserRect), kChooserText, 40)
        .width();
}

// An item of the menu "Fichier", the first on the menu bar, by its place in the menu.
void chooseInFileMenu(Session& session, int item) {
    const int menuBar = session.clientOrigin().y() - session.windowGeometry().y();
    session.click(QPoint(20, -menuBar / 2));
    for (int i = 0; i < item; ++i)
        session.key(QStringLiteral("Down"));
    session.key(QStringLiteral("Return"));
}
constexpr int kChangerDeJoueur = 2;
constexpr int kQuitter = 3;

// The journal's lines after its heading, each split into its fields.
QList<QStringList> journalLines(const QString& path) {
    const QByteArray bytes = fileBytes(path);
    if (!bytes.startsWith(kJournalHead) || !bytes.endsWith('\n'))
        return {};
    QList<QStringList> lines;
    for (const QByteArray& line : bytes.mid(kJournalHead.size()).chopped(1).split('\n'))
        lines.append(QString::fromUtf8(line).split(u';'));
    return lines;
}

// The program on a share of its own, with the pupil registered; on a failure, what it showed
// and printed is reported. The server runs again before the program and the share go.
class ShareRun {
public:
    ShareRun() {
        if (!folder.skipped.isEmpty())
            return;
        QVERIFY(QDir().mkpath(folder.dataFolder()));
        writeBytes(folder.dataFile(kPupil), registered(kLevel));
        session.startIn(folder.path());
    }
    ~ShareRun() {
        if (QTest::currentTestFailed()) {
            qInfo("the program's output:\n%s", qPrintable(session.programLog()));
            session.saveScreenshot(QStringLiteral("e2e_share-%1.png")
                                       .arg(QLatin1String(QTest::currentTestFunction())));
        }
        folder.resume();
        session.stop();
    }
    ShareRun(const ShareRun&) = delete;
    ShareRun& operator=(const ShareRun&) = delete;

    void pause() {
        folder.pause();
        away.start();
    }

    SharedFolder folder{true};
    Session session;
    // Since the server was paused.
    QElapsedTimer away;
};

// The box that says the share is silent, as it stands on the screen.
struct SilentBox {
    QString window;
    qint64 shownAfterMs = 0;
    QRect place;
    // The lines of text on the box's left half, clear of "OK" on the right: two when the
    // series is kept, one when the box says only that the share is silent.
    int textLines = 0;
};

SilentBox waitForSilentBox(const ShareRun& run) {
    SilentBox box;
    box.window = waitForBox(run.session, kToldWithinMs, QStringLiteral("the message"));
    box.shownAfterMs = run.away.elapsed();
    box.place = run.session.geometryOf(box.window);
    const QImage shown = run.session.screenshot().copy(box.place);
    box.textLines = textLines(shown.copy(0, 0, shown.width() / 2, shown.height()));
    return box;
}
} // namespace

class TestE2eShare : public QObject {
    Q_OBJECT

private slots:
    void seriesKeptWhileTheShareStopsAnswering();
    void registrationOnASilentShare();
};

void TestE2eShare::seriesKeptWhileTheShareStopsAnswering() {
    ShareRun run;
    if (!run.folder.skipped.isEmpty())
        QSKIP(qPrintable(run.folder.skipped));
    if (QTest::currentTestFailed())
        return;
    SharedFolder& folder = run.folder;
    Session& session = run.session;

    std::optional<Question> onShow;
    QVERIFY_THROWS_NO_EXCEPTION([&] {
        const QList<Picture> pictures = playRightAnswers(session, kPupil, kRightAnswers);
        onShow =
            readQuestion(session.screenshot(), session.onScreen(kPanel3), kPanel3Colour, pictures);
        expect(onShow.has_value(), QStringLiteral("no question on show"));
    }());

    const QString presence = presenceFileIn(folder.path(), kPupil);
    QVERIFY(QFileInfo::exists(presence));
    qint64 entryAfterMs = 0;
    QVERIFY_THROWS_NO_EXCEPTION([&] {
        run.pause();
        chooseInFileMenu(session, kChangerDeJoueur);
        waitFor([&] { return showsEntryScreen(session); }, kEntryScreenMs,
                QStringLiteral("the entry screen"));
        entryAfterMs = run.away.elapsed();
    }());
    QVERIFY2(entryAfterMs < kEntryScreenMs, qPrintable(QString::number(entryAfterMs)));

    // The window still answers the keyboard while the share is away.
    QVERIFY_THROWS_NO_EXCEPTION([&] {
        const int before = chooserInk(session);
        session.replaceText(kChooser, kTyped);
        waitFor([&] { return chooserInk(session) > before + 100; }, kToldAfterMs / 2,
                QStringLiteral("the letters typed in the chooser"));
    }());

    SilentBox box;
    QVERIFY_THROWS_NO_EXCEPTION(box = waitForSilentBox(run));
    QVERIFY2(box.shownAfterMs >= kToldAfterMs, qPrintable(QString::number(box.shownAfterMs)));
    QVERIFY2(session.windowGeometry().contains(box.place),
             qPrintable(
                 QStringLiteral("the box stands at %1, %2").arg(box.place.x()).arg(box.place.y())));
    // The share is silent, and the series kept.
    QCOMPARE(box.textLines, 2);

    folder.resume();
    QVERIFY_THROWS_NO_EXCEPTION(answerBox(session, box.window, QStringLiteral("Return")));

    // The release is the last of the jobs that waited for the share.
    const QString results = folder.dataFile(kPupil);
    const QString journal = journalFileIn(folder.path(), kPupil);
    QVERIFY_THROWS_NO_EXCEPTION(waitFor(
        [&] {
            return !QFileInfo::exists(presence) &&
                   journalLines(journal).size() == kRightAnswers + 1;
        },
        kSettleMs, QStringLiteral("the series recorded")));

    // Chosen again, the pupil sees the series in her history.
    int historyLines = 0;
    QVERIFY_THROWS_NO_EXCEPTION([&] {
        session.focus(session.mainWindow());
        // The pointer is still on the chooser: a move to it would never come.
        session.movePointer(kRest);
        session.replaceText(kChooser, kPupil);
        waitFor([&] { return session.title(session.mainWindow()) == titleFor(kPupil, kLevel); },
                5000, QStringLiteral("the pupil's title"));
        const QRect history = session.onScreen(kListBox1);
        historyLines = waitFor([&] { return textLines(session.screenshot().copy(history)); }, 5000,
                               QStringLiteral("the history list"));
    }());
    // The results file's three lines and the series.
    QCOMPARE(historyLines, 4);

    // Nothing is written once the program has ended: what the files hold then is all.
    QVERIFY_THROWS_NO_EXCEPTION(chooseInFileMenu(session, kQuitter));
    QVERIFY(session.endsWithin(5000));
    QCOMPARE(fileBytes(results),
             recorded(kLevel, {"Niveau " + QByteArray::number(kLevel) + " : " +
                               QByteArray::number(kRightAnswers) + " points."}));
    const QList<QStringList> lines = journalLines(journal);
    QCOMPARE(lines.size(), kRightAnswers + 1);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringList& fields = lines[i];
        QCOMPARE(fields.size(), 7);
        QCOMPARE(fields[2], QString::number(kLevel));
        if (i < kRightAnswers) {
            QCOMPARE(fields[4], fields[3]);
            QCOMPARE(fields[5], QStringLiteral("1"));
            QVERIFY(!fields[6].isEmpty());
        } else {
            // The question on show when the pupil changed, left unanswered.
            QCOMPARE(fields[3], QString::number(onShow->quantity));
            QCOMPARE(fields.mid(4), (QStringList{QString(), "0", QString()}));
        }
    }
    QCOMPARE(entriesOf(folder.dataFolder()), QStringList{kPupil});
    QCOMPARE(entriesOf(QFileInfo(presence).path()), QStringList());
}

// A registration waits for the share like the rest of the file work: the teacher is told that the
// share is silent, with no series to keep, and the pupil is registered once it answers.
void TestE2eShare::registrationOnASilentShare() {
    ShareRun run;
    if (!run.folder.skipped.isEmpty())
        QSKIP(qPrintable(run.folder.skipped));
    if (QTest::currentTestFailed())
        return;
    Session& session = run.session;
    SilentBox box;
    QVERIFY_THROWS_NO_EXCEPTION([&] {
        session.start();
        session.focus(session.mainWindow());
        waitFor([&] { return showsEntryScreen(session); }, 5000,
                QStringLiteral("the entry screen"));
        session.replaceText(kEdit2, kNewPupil);
        run.pause();
        session.click(kInscrire);
        box = waitForSilentBox(run);
    }());
    QVERIFY2(box.shownAfterMs >= kToldAfterMs, qPrintable(QString::number(box.shownAfterMs)));
    QCOMPARE(box.textLines, 1);

    run.folder.resume();
    const QString file = run.folder.dataFile(kNewPupil);
    QVERIFY_THROWS_NO_EXCEPTION([&] {
        answerBox(session, box.window, QStringLiteral("Return"));
        waitFor([&] { return QFile::exists(file); }, kSettleMs,
                QStringLiteral("the new pupil's file"));
        // Listed: the chooser takes her.
        session.focus(session.mainWindow());
        session.replaceText(kChooser, kNewPupil);
        waitFor([&] { return session.title(session.mainWindow()) == titleFor(kNewPupil, 1); }, 5000,
                QStringLiteral("the new pupil's title"));
    }());
    QCOMPARE(fileBytes(file), kNewPlayer);
    QCOMPARE(entriesOf(run.folder.dataFolder()), (QStringList{kNewPupil, kPupil}));
}

QTEST_GUILESS_MAIN(TestE2eShare)
#include "tst_e2e_share.moc"
