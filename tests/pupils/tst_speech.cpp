// SPDX-License-Identifier: GPL-3.0-or-later
// What the window hands to speech: a wrong answer's number in French words and the end of a
// series, nothing else; and "Options › Dire les nombres", which turns it off and is kept for
// the computer. The voice is a recorder here; the real one is tried end to end.
#include "testsupport.h"
#include "tform1.h"
#include "voice.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <cstdio>
#include <unistd.h>

namespace {
struct Series {
    Classroom room;
    TForm1& form = room.open();

    Series() { form.generator.seed(20261231); }

    void start() {
        room.addPupil(QStringLiteral("Lou"), registered(1));
        room.startSeries(QStringLiteral("Lou"));
    }
    // The question on show becomes `number`, as if drawn.
    void show(int number) {
        form.state.nombre = number;
        form.Label2->setText(QString::number(number));
    }
    void answer(const QString& text) {
        form.Edit1->setText(text);
        form.BitBtn5->click();
    }
};

// What the process writes on its standard error while `run` runs.
QByteArray standardErrorOf(const std::function<void()>& run) {
    QTemporaryFile file;
    if (!file.open())
        return "no temporary file";
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(file.handle(), STDERR_FILENO);
    run();
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    file.seek(0);
    return file.readAll();
}

QAction* itemOf(QMenu* menu, const QString& text) {
    for (QAction* action : menu->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}
} // namespace

class TestSpeech : public QObject {
    Q_OBJECT

private slots:
    void wrongAnswerSaysTheNumber_data();
    void wrongAnswerSaysTheNumber();
    void secondValiderSaysNothingMore();
    void rightAnswerSaysNothing();
    void pauseKeepsItsTicks();
    void endOfSeriesSaidAsTheMessageShows();
    void nothingOnTheEntryScreen();
    void optionsMenu();
    void turnedOffSaysNothing();
    void choiceKeptForTheComputer();
    void voiceWithoutItsProgram();
};

void TestSpeech::wrongAnswerSaysTheNumber_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("words");
    QTest::newRow("47") << 47 << QStringLiteral("74") << QStringLiteral("quarante-sept");
    QTest::newRow("71") << 71 << QStringLiteral("61") << QStringLiteral("soixante et onze");
    QTest::newRow("80") << 80 << QStringLiteral("8") << QStringLiteral("quatre-vingts");
    QTest::newRow("7 answered 07") << 7 << QStringLiteral("07") << QStringLiteral("sept");
    QTest::newRow("empty field") << 21 << QString() << QStringLiteral("vingt et un");
}

void TestSpeech::wrongAnswerSaysTheNumber() {
    QFETCH(int, number);
    QFETCH(QString, answer);
    QFETCH(QString, words);
    Series series;
    series.start();
    series.show(number);
    series.answer(answer);
    QVERIFY(!series.form.Label3->isHidden());
    QCOMPARE(series.room.said, QStringList{words});
}

void TestSpeech::secondValiderSaysNothingMore() {
    Series series;
    series.start();
    series.show(47);
    series.answer(QStringLiteral("46"));
    series.form.BitBtn5->click();
    pauseTicks(series.form, 2);
    series.form.BitBtn5->click();
    QCOMPARE(series.room.said, QStringList{QStringLiteral("quarante-sept")});
}

void TestSpeech::rightAnswerSaysNothing() {
    Series series;
    series.start();
    for (int i = 0; i < 5; ++i)
        answerAndWait(series.form, true);
    QCOMPARE(series.form.state.score, 5);
    QCOMPARE(series.room.said, QStringList());
    // Then a wrong one is said, the right ones before it still not.
    series.show(99);
    series.answer(QStringLiteral("9"));
    QCOMPARE(series.room.said, QStringList{QStringLiteral("quatre-vingt-dix-neuf")});
}

// The pause keeps its length; the next question withdraws the number, should it not have
// started yet, and not before.
void TestSpeech::pauseKeepsItsTicks() {
    Series series;
    series.start();
    series.show(16);
    series.answer(QStringLiteral("61"));
    QCOMPARE(series.form.Timer3->interval(), 400);
    pauseTicks(series.form, kPauseTicks - 1);
    QVERIFY(!series.form.Label3->isHidden());
    QCOMPARE(series.room.withdrawn, 0);
    pauseTicks(series.form, 1);
    QVERIFY(series.form.Label3->isHidden());
    QCOMPARE(series.room.said, QStringList{QStringLiteral("seize")});
    QCOMPARE(series.room.withdrawn, 1);
}

void TestSpeech::endOfSeriesSaidAsTheMessageShows() {
    MessageBoxCloser boxes;
    Series series;
    QStringList saidWhileOpen;
    boxes.whileOpen = [&] { saidWhileOpen = series.room.said; };
    series.start();
    series.show(12);
    series.answer(QStringLiteral("21"));
    clockTo(series.form, 99, Tick::Guarded);
    QCOMPARE(boxes.texts, QStringList());
    QCOMPARE(series.room.said, QStringList{QStringLiteral("douze")});
    endSeries(series.form);
    QCOMPARE(boxes.texts, QStringList{kEnd});
    QCOMPARE(saidWhileOpen, (QStringList{QStringLiteral("douze"), kEnd}));
    QCOMPARE(series.room.said, saidWhileOpen);
}

void TestSpeech::nothingOnTheEntryScreen() {
    MessageBoxCloser boxes;
    Series series;
    series.room.addPupil(QStringLiteral("Lou"), registered(1));
    series.form.Edit2->setText(QStringLiteral("Zoé"));
    series.form.Button5->click();
    series.form.ComboBox1->setEditText(QStringLiteral("Lou"));
    series.form.BitBtn1->click();
    // "Commencer" not pressed: no question, no answer.
    series.answer(QStringLiteral("3"));
    series.form.MenuItem6->trigger();
    QCOMPARE(series.room.said, QStringList());
}

void TestSpeech::optionsMenu() {
    // Where the menu and its items lie is the window's test; here, the item's own state.
    Series series;
    QAction* item = itemOf(series.form.OptionsMenu, QStringLiteral("Dire les nombres"));
    QCOMPARE(item, series.form.SayNumbersItem);
    QVERIFY(item->isCheckable());
    QVERIFY(item->isChecked());
}

void TestSpeech::turnedOffSaysNothing() {
    MessageBoxCloser boxes;
    Series series;
    series.form.SayNumbersItem->trigger();
    QVERIFY(!series.form.SayNumbersItem->isChecked());
    series.start();
    series.show(47);
    series.answer(QStringLiteral("74"));
    QVERIFY(!series.form.Label3->isHidden());
    endSeries(series.form);
    QCOMPARE(boxes.texts, QStringList{kEnd});
    QCOMPARE(series.room.said, QStringList());
}

void TestSpeech::choiceKeptForTheComputer() {
    Classroom room;
    room.open().SayNumbersItem->trigger();
    QVERIFY(!room.form->SayNumbersItem->isChecked());
    // The next start of the program on this computer.
    QVERIFY(!room.open().SayNumbersItem->isChecked());
    room.form->SayNumbersItem->trigger();
    QVERIFY(room.open().SayNumbersItem->isChecked());
    // A fresh computer says the numbers.
    Classroom other;
    QVERIFY(other.open().SayNumbersItem->isChecked());
}

// The voice's program lies beside the pupils' program, not beside the tests: here the voice
// has none, and gives up at its first word, saying why in one line, however often it is asked.
void TestSpeech::voiceWithoutItsProgram() {
    const QByteArray said = standardErrorOf([] {
        Voice voice;
        voice.say(QStringLiteral("quarante-sept"));
        voice.say(QStringLiteral("trois"));
        voice.say(kEnd);
    });
    QCOMPARE(said,
             QByteArray("constellation : pas de voix : constellation-voix est introuvable\n"));
}

QTEST_MAIN(TestSpeech)
#include "tst_speech.moc"
