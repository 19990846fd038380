// SPDX-License-Identifier: GPL-3.0-or-later
// The window on a data folder whose share stops answering: the pupil goes on, what waits is
// kept and told, and written once the share answers again.

#include "historylist.h"
#include "testsupport.h"
#include "tform1.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <memory>
#include <semaphore>

namespace {

const QString kPupil = QStringLiteral("Zoé");
const QString kKept = QStringLiteral("Le dossier des élèves ne répond pas ; la série est gardée "
                                     "et sera enregistrée dès qu'il répondra.");

// From its making until answer(), the window's share holds every file work: as a server that
// hangs, and then comes back.
class SilentShare {
public:
    explicit SilentShare(TForm1& form) : form(form) {
        form.share.patienceMs = 20;
        form.share.run([gate = gate] { gate->acquire(); });
    }
    ~SilentShare() { answer(); }
    SilentShare(const SilentShare&) = delete;
    SilentShare& operator=(const SilentShare&) = delete;

    // The share answers: what waited reaches the window through its event loop.
    void answer() {
        if (std::exchange(silent, false))
            gate->release();
        QTRY_VERIFY_WITH_TIMEOUT(form.share.idle(), 10000);
    }

private:
    TForm1& form;
    std::shared_ptr<std::binary_semaphore> gate = std::make_shared<std::binary_semaphore>(0);
    bool silent = true;
};

// Zoé's class, her file as given, boxes closed as they open.
struct ZoesRoom : Classroom {
    explicit ZoesRoom(const QByteArray& file = kNewPlayer) { addPupil(kPupil, file); }
    MessageBoxCloser boxes;
};

// The pupil chosen, her series started and `right` answers right.
void playFor(Classroom& room, int right) {
    TForm1& form = *room.form;
    room.startSeries(kPupil);
    for (int i = 0; i < right; ++i)
        answerAndWait(form, true);
}

qsizetype journalLines(const Classroom& room) {
    return fileBytes(room.journalOf(kPupil)).count('\n');
}

} // namespace

class TestShare : public QObject {
    Q_OBJECT

private slots:
    void changeOfPlayerKeepsTheSeries();
    void seriesEndKeepsTheSeries();
    void nextSeriesWhileOneIsOnItsWay();
    void choiceAnsweredLate();
    void refusalAnsweredLate_data();
    void refusalAnsweredLate();
    void refusedWhenItAnswers();
    void closingAsksWhileTheShareIsSilent();
    void silentWithNothingKept();
    void registrationAnsweredLate();
};

// "Changer de joueur" with the share silent: the entry screen at once, the teacher told once,
// and the series, its answers and the presence given back once the share answers.
void TestShare::changeOfPlayerKeepsTheSeries() {
    ZoesRoom room;
    TForm1& form = room.open();
    playFor(room, 3);
    QVERIFY(QFileInfo::exists(room.presenceOf(kPupil)));
    SilentShare share(form);

    form.MenuItem6->trigger();
    QVERIFY(form.Entree->isVisibleTo(&form));
    QCOMPARE(room.bytesOf(kPupil), kNewPlayer);
    QVERIFY(!QFileInfo::exists(room.journalOf(kPupil)));
    QCOMPARE(room.boxes.texts, QStringList());
    QVERIFY(form.shareTimer->isActive());

    timeout(form.shareTimer);
    timeout(form.shareTimer);
    QCOMPARE(room.boxes.texts, QStringList{kKept});

    share.answer();
    QCOMPARE(room.bytesOf(kPupil), recorded(1, {"Niveau 1 : 3 points."}));
    QCOMPARE(journalLines(room), 1 + 4); // the heading, three answers and the question on show
    QVERIFY(!QFileInfo::exists(room.presenceOf(kPupil)));
    QCOMPARE(form.recorder.waitingSeries(), 0);
    QCOMPARE(room.boxes.texts, QStringList{kKept});
}

// The series' last tick with the share silent: the end is told as always, and the line shows in
// the history once the share answers.
void TestShare::seriesEndKeepsTheSeries() {
    ZoesRoom room;
    TForm1& form = room.open();
    playFor(room, 2);
    SilentShare share(form);

    endSeries(form);
    QCOMPARE(room.boxes.texts, QStringList{QStringLiteral("C'est fini pour cette fois !")});
    QVERIFY(form.Fini->isVisibleTo(&form));
    QCOMPARE(room.bytesOf(kPupil), kNewPlayer);

    share.answer();
    QCOMPARE(room.bytesOf(kPupil), recorded(1, {"Niveau 1 : 2 points."}));
    QCOMPARE(historyItems(form).last(), QStringLiteral("Niveau 1 : 2 points."));
    QCOMPARE(room.boxes.texts.size(), 1);
}

// "Continuer" and a second series while the first is still on its way: both lines, in their
// order, each once.
void TestShare::nextSeriesWhileOneIsOnItsWay() {
    ZoesRoom room;
    TForm1& form = room.open();
    playFor(room, 2);
    SilentShare share(form);
    endSeries(form);

    form.BitBtn2->click();
    form.commence->click();
    answerAndWait(form, true);
    endSeries(form);
    QCOMPARE(form.recorder.waitingSeries(), 2);

    share.answer();
    QCOMPARE(room.bytesOf(kPupil), recorded(1, {"Niveau 1 : 2 points.", "Niveau 1 : 1 points."}));
    QCOMPARE(historyItems(form).mid(3),
             (QStringList{"Niveau 1 : 2 points.", "Niveau 1 : 1 points."}));
}

// A pupil chosen while the share is silent: no series until her file is read, then her history
// and her presence.
void TestShare::choiceAnsweredLate() {
    ZoesRoom room(recorded(3, {"Niveau 2 : 30 points."}));
    TForm1& form = room.open();
    SilentShare share(form);

    form.ComboBox1->setEditText(kPupil);
    QVERIFY(!form.BitBtn1->isEnabled());
    QCOMPARE(form.ListBox1->count(), 0);
    QVERIFY(form.seriesJournalPath().isEmpty());

    share.answer();
    QVERIFY(form.BitBtn1->isEnabled());
    QCOMPARE(historyItems(form).last(), QStringLiteral("Niveau 2 : 30 points."));
    QCOMPARE(form.state.niveau, 3);
    QVERIFY(QFileInfo::exists(room.presenceOf(kPupil)));
    QCOMPARE(room.boxes.texts, QStringList());
}

void TestShare::refusalAnsweredLate_data() {
    QTest::addColumn<QString>("meanwhile");
    QTest::newRow("still chosen") << "";
    QTest::newRow("another pupil chosen since") << "Marie";
}

// Another computer holds the pupil, which the silent share tells late: she is refused if she is
// still the one chosen, and nothing is said if the chooser moved on.
void TestShare::refusalAnsweredLate() {
    QFETCH(QString, meanwhile);
    ZoesRoom room;
    room.addPupil(QStringLiteral("Marie"));
    QVERIFY(QDir().mkpath(QFileInfo(room.presenceOf(kPupil)).path()));
    writeBytes(room.presenceOf(kPupil), presenceBy("SALLE-3", "2026-12-16T09:42:07"));
    TForm1& form = room.open();
    SilentShare share(form);

    form.ComboBox1->setEditText(kPupil);
    if (!meanwhile.isEmpty())
        form.ComboBox1->setEditText(meanwhile);
    share.answer();

    if (meanwhile.isEmpty()) {
        QCOMPARE(room.boxes.texts.size(), 1);
        QVERIFY(room.boxes.texts.first().startsWith(kPupil + QStringLiteral(" joue déjà")));
        QCOMPARE(form.ComboBox1->currentText(), QString());
        QVERIFY(!form.BitBtn1->isEnabled());
    } else {
        QCOMPARE(room.boxes.texts, QStringList());
        QCOMPARE(form.state.joueur, meanwhile);
        QVERIFY(form.BitBtn1->isEnabled());
    }
}

// The share answers at last but refuses the series' line and its journal: one message, late;
// both are written at a heartbeat once it takes them.
void TestShare::refusedWhenItAnswers() {
    ZoesRoom room;
    TForm1& form = room.open();
    playFor(room, 2);
    SilentShare share(form);
    form.MenuItem6->trigger();
    const QString results = room.file(kPupil);
    QVERIFY(QFile::rename(results, results + ".mis de côté"));
    QVERIFY(QDir().mkdir(results));
    const QString journalFolder = QFileInfo(room.journalOf(kPupil)).path();
    writeBytes(journalFolder, "pas un dossier");

    share.answer();
    QCOMPARE(room.boxes.texts, QStringList{unrecorded(kPupil, kAccessDenied)});
    QCOMPARE(form.recorder.waitingSeries(), 1);

    QVERIFY(QDir().rmdir(results));
    QVERIFY(QFile::rename(results + ".mis de côté", results));
    QVERIFY(QFile::remove(journalFolder));
    timeout(form.heartbeatTimer);
    QTRY_COMPARE(form.recorder.waitingSeries(), 0);
    QCOMPARE(room.bytesOf(kPupil), recorded(1, {"Niveau 1 : 2 points."}));
    QCOMPARE(journalLines(room), 1 + 3); // the heading, two answers and the question on show
    QCOMPARE(room.boxes.texts.size(), 1);
}

// Closing while the series is on its way asks, as for a series that failed; once the share has
// answered, the window closes without a word.
void TestShare::closingAsksWhileTheShareIsSilent() {
    ZoesRoom room;
    room.boxes.press = QStringLiteral("&Rester");
    TForm1& form = room.openShown();
    playFor(room, 4);
    SilentShare share(form);

    QVERIFY(!form.close());
    QCOMPARE(room.boxes.texts,
             QStringList{QStringLiteral("Les résultats de cette série n'ont pas pu "
                                        "être enregistrés. Fermer quand même ?")});
    // The series was recorded as it stood: staying does not take it up again.
    QVERIFY(!form.Timer2->isActive());
    QVERIFY(!form.Edit1->isEnabled());
    share.answer();
    QCOMPARE(room.bytesOf(kPupil), recorded(1, {"Niveau 1 : 4 points."}));
    QVERIFY(form.close());
    QCOMPARE(room.boxes.texts.size(), 1);
}

// Silent while nothing waits for it: the teacher is told the folder does not answer, and no
// series is said to be kept.
void TestShare::silentWithNothingKept() {
    ZoesRoom room;
    TForm1& form = room.open();
    SilentShare share(form);

    form.ComboBox1->setEditText(kPupil);
    timeout(form.shareTimer);
    QCOMPARE(room.boxes.texts, QStringList{QStringLiteral("Le dossier des élèves ne répond pas.")});
}

// A pupil registered while the share is silent: her file and her name in the chooser come once
// it answers.
void TestShare::registrationAnsweredLate() {
    Classroom room;
    MessageBoxCloser boxes;
    TForm1& form = room.open();
    SilentShare share(form);

    form.Edit2->setText(kPupil);
    form.Button5->click();
    QCOMPARE(form.ComboBox1->count(), 0);

    share.answer();
    QCOMPARE(room.bytesOf(kPupil), kNewPlayer);
    QCOMPARE(form.ComboBox1->count(), 1);
    QCOMPARE(form.ComboBox1->itemText(0), kPupil);
    QCOMPARE(boxes.texts, QStringList());
}

QTEST_MAIN(TestShare)
#include "tst_share.moc"
