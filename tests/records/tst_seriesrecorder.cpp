// SPDX-License-Identifier: GPL-3.0-or-later
// The recorder of the series that ended: a series' results line and journal lines written
// together, one message when either is refused, both written once the folder takes them, one
// series at a time on a share that is late.

#include "datafiles.h"
#include "errorof.h"
#include "errors.h"
#include "facts.h"
#include "journal.h"
#include "resultsfile.h"
#include "seriesrecorder.h"
#include "sharework.h"

#include <QtTest>
#include <memory>
#include <semaphore>

namespace {

const QString kZoe = QStringLiteral("Zoé");
const QString kMarc = QStringLiteral("Marc");
const QString kNoError = QStringLiteral("<no error>");

// An answer of a series started at 10:00:00 on 2027-01-05, at level 1.
JournalEntry answer(int second, int number, const QByteArray& typed) {
    JournalEntry entry;
    entry.series = JournalStamp::fromDateTime(QDate(2027, 1, 5), 10, 0, 0);
    entry.date = JournalStamp::fromDateTime(QDate(2027, 1, 5), 10, 0, second);
    entry.level = 1;
    entry.number = number;
    entry.answer = typed;
    entry.right = typed == QByteArray::number(number);
    entry.timeMs = second * 1000;
    return entry;
}

const QList<JournalEntry> kFirstAnswers = {answer(2, 7, "7"), answer(5, 3, "4")};
const QByteArray kFirstJournal =
    journalText("2027-01-05 10:00:02", "2027-01-05 10:00:00", 1, 7, "7", 2000) +
    journalText("2027-01-05 10:00:05", "2027-01-05 10:00:00", 1, 3, "4", 5000);
const QList<JournalEntry> kSecondAnswers = {answer(9, 5, "5")};
const QByteArray kSecondJournal =
    journalText("2027-01-05 10:00:09", "2027-01-05 10:00:00", 1, 5, "5", 9000);

// A data folder of registered pupils, a share and the recorder on it; what reached the files, as
// the recorder tells it.
struct Room {
    Room() {
        folder.makeDataFolder();
        share.patienceMs = 60 * 1000;
        recorder.recorded = [this](const QString& pupil, const QByteArray& written, bool) {
            recorded.append({pupil, written});
        };
        recorder.late = [this] { ++lateSaves; };
    }
    void addPupil(const QString& pupil) { writeBytes(results(pupil), kNewPlayer); }
    QString results(const QString& pupil) const { return folder.dataFile(pupil); }
    QString journal(const QString& pupil) const { return journalFileIn(folder.path(), pupil); }
    // A series of the pupil's: its answers, then its line over the file as first registered.
    void holdSeries(const QString& pupil, const QList<JournalEntry>& answers, const char* line) {
        recorder.holdAnswers(pupil, journal(pupil), answers);
        recorder.holdLine(pupil, results(pupil), splitLines(kNewPlayer), 1,
                          QString::fromUtf8(line));
    }
    // A command's save, as the window runs it: what it tells the pupil, in one message.
    QString command() {
        return errorOf([&] { recorder.reportWith([&] { recorder.save(false); }); });
    }
    // The heartbeat's save: it tells nothing.
    QString heartbeat() {
        return errorOf([&] { recorder.reportWith([&] { recorder.save(true); }); });
    }

    WorkingFolder folder;
    ShareWork share;
    SeriesRecorder recorder{share};
    QList<std::pair<QString, QByteArray>> recorded;
    int lateSaves = 0;
};

// Anything but a file in the file's place: its save is refused, "Access denied".
void refuse(const QString& path) {
    QVERIFY(QFile::rename(path, path + ".mis de côté") || !QFileInfo::exists(path));
    QVERIFY(QDir().mkpath(path));
}

void accept(const QString& path) {
    QVERIFY(QDir().rmdir(path));
    if (QFileInfo::exists(path + ".mis de côté"))
        QVERIFY(QFile::rename(path + ".mis de côté", path));
}

} // namespace

class TestSeriesRecorder : public QObject {
    Q_OBJECT

private slots:
    void refusedThenWritten_data();
    void refusedThenWritten();
    void aRefusedPupilHoldsNoOther();
    void seriesOnItsWayStaysAsItLeft();
};

void TestSeriesRecorder::refusedThenWritten_data() {
    QTest::addColumn<bool>("lineRefused");
    QTest::addColumn<bool>("journalRefused");
    QTest::newRow("both refused") << true << true;
    QTest::newRow("the line refused") << true << false;
    QTest::newRow("the journal refused") << false << true;
}

// A series whose line or journal the folder refuses: one message; the line's is told by the
// save itself, which stops the command, and at every command again, the journal's alone after
// the command, once. Quiet retries tell nothing. Once the folder takes them, both are written,
// each once.
void TestSeriesRecorder::refusedThenWritten() {
    QFETCH(bool, lineRefused);
    QFETCH(bool, journalRefused);
    Room room;
    room.addPupil(kZoe);
    if (lineRefused)
        refuse(room.results(kZoe));
    if (journalRefused)
        refuse(room.journal(kZoe));
    room.holdSeries(kZoe, kFirstAnswers, "Niveau 1 : 3 points.");

    QString fromSave;
    const QString afterCommand = errorOf([&] {
        room.recorder.reportWith([&] { fromSave = errorOf([&] { room.recorder.save(false); }); });
    });
    const QString told = unrecorded(kZoe, kAccessDenied);
    QCOMPARE(fromSave, lineRefused ? told : kNoError);
    QCOMPARE(afterCommand, lineRefused ? kNoError : told);
    QCOMPARE(room.recorder.waitingSeries(), 1);
    QCOMPARE(room.recorder.holdsLines(), lineRefused);
    QCOMPARE(room.recorder.waitingAnswers(), journalRefused ? 2 : 0);
    if (!lineRefused)
        QCOMPARE(fileBytes(room.results(kZoe)), recorded(1, {"Niveau 1 : 3 points."}));
    if (!journalRefused)
        QCOMPARE(fileBytes(room.journal(kZoe)), kJournalHead + kFirstJournal);

    QCOMPARE(room.command(), lineRefused ? told : kNoError);
    QCOMPARE(room.heartbeat(), kNoError);
    QCOMPARE(room.recorder.waitingSeries(), 1);

    if (lineRefused)
        accept(room.results(kZoe));
    if (journalRefused)
        accept(room.journal(kZoe));
    QCOMPARE(room.heartbeat(), kNoError);
    QCOMPARE(room.command(), kNoError);
    QCOMPARE(fileBytes(room.results(kZoe)), recorded(1, {"Niveau 1 : 3 points."}));
    QCOMPARE(fileBytes(room.journal(kZoe)), kJournalHead + kFirstJournal);
    QCOMPARE(room.recorder.waitingSeries(), 0);
    QCOMPARE(room.recorded.size(), 1);
    QCOMPARE(room.recorded.first().first, kZoe);
    QCOMPARE(room.recorded.first().second, recorded(1, {"Niveau 1 : 3 points."}));
    QCOMPARE(room.lateSaves, 0);
}

// One pupil's refused journal holds neither her line nor another pupil's series.
void TestSeriesRecorder::aRefusedPupilHoldsNoOther() {
    Room room;
    room.addPupil(kZoe);
    room.addPupil(kMarc);
    refuse(room.journal(kZoe));
    room.holdSeries(kZoe, kFirstAnswers, "Niveau 1 : 3 points.");
    room.holdSeries(kMarc, kSecondAnswers, "Niveau 1 : 1 points.");

    QCOMPARE(room.command(), unrecorded(kZoe, kAccessDenied));
    QCOMPARE(fileBytes(room.results(kZoe)), recorded(1, {"Niveau 1 : 3 points."}));
    QCOMPARE(fileBytes(room.results(kMarc)), recorded(1, {"Niveau 1 : 1 points."}));
    QCOMPARE(fileBytes(room.journal(kMarc)), kJournalHead + kSecondJournal);
    QCOMPARE(room.recorder.waitingSeries(), 1);
    QCOMPARE(room.recorder.waitingAnswers(), 2);
}

// On a share that is late, one save at a time: the series on its way stays as it left, the
// pupil's next series waits as a series of its own and follows it, each line and each answer
// once, in their order.
void TestSeriesRecorder::seriesOnItsWayStaysAsItLeft() {
    Room room;
    room.addPupil(kZoe);
    room.share.patienceMs = 20;
    const auto gate = std::make_shared<std::binary_semaphore>(0);
    room.share.run([gate] { gate->acquire(); });
    room.holdSeries(kZoe, kFirstAnswers, "Niveau 1 : 3 points.");
    QCOMPARE(room.command(), kNoError);
    QCOMPARE(room.lateSaves, 1);

    room.recorder.nextSeries();
    room.recorder.holdAnswers(kZoe, room.journal(kZoe), kSecondAnswers);
    room.recorder.holdLine(kZoe, room.results(kZoe), splitLines(kNewPlayer), 2,
                           QStringLiteral("Niveau 1 : 21 points."));
    QCOMPARE(room.command(), kNoError);
    QCOMPARE(room.recorder.waitingSeries(), 2);
    QCOMPARE(room.recorder.waitingAnswers(), 3);
    QCOMPARE(fileBytes(room.results(kZoe)), kNewPlayer);

    gate->release();
    QTRY_COMPARE(room.recorder.waitingSeries(), 0);
    QVERIFY(room.share.finish(10000));
    QCOMPARE(fileBytes(room.results(kZoe)),
             recorded(2, {"Niveau 1 : 3 points.", "Niveau 1 : 21 points."}));
    QCOMPARE(fileBytes(room.journal(kZoe)), kJournalHead + kFirstJournal + kSecondJournal);
    QCOMPARE(room.recorded.size(), 2);
}

QTEST_GUILESS_MAIN(TestSeriesRecorder)
#include "tst_seriesrecorder.moc"
