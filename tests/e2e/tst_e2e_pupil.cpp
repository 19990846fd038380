// SPDX-License-Identifier: GPL-3.0-or-later
// A pupil's first visit, driven through the real program under Xvfb with key presses and clicks:
// registering, choosing the name by its first letters, "Valider" greyed until Enter starts the
// series, a whole level-1 series with right and wrong answers read off the screen, the correction
// whole, the end of the series with a question left unanswered, the results file, the journal of
// every question, and the history.
// Each step needs the one before it: after a failure the rest is skipped.

#include "datafiles.h"
#include "facts.h"
#include "places.h"
#include "screen.h"
#include "session.h"

#include <QDateTime>
#include <QFile>
#include <QtTest>
#include <functional>
#include <memory>
#include <optional>

using namespace places;

namespace {
const QString kPlayer = QStringLiteral("Paulette");
// Typed in lower case: the chooser completes to the listed name, in its case.
const QString kFirstLetters = QStringLiteral("pau");
// A level-1 series lasts 100 ticks of 700 ms.
constexpr int kSeriesMs = 70000;
// Right answers bring the next question after 0.5 s, wrong ones after 2 s.
constexpr int kNextQuestionMs = 8000;
// Six right answers and a wrong one between them: few enough to stay far from the end.
const QList<bool> kAnswersRight{true, true, true, false, true, true, true};

// The level-1 series just played, as the file records it.
QByteArray recordedFile(int points) {
    return recorded(1, {"Niveau 1 : " + QByteArray::number(points) + " points."});
}

// An answer as the pupil gave it, and how long at most the question can have been on screen:
// since the previous answer, or since "Commencer" for the first.
struct Answer {
    int shown = 0;
    QString typed;
    bool right = false;
    qint64 atMostMs = 0;
};

QDateTime parseStamp(const QString& text) {
    return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace

class TestPupil : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void registersAName();
    void choosesTheNameByItsFirstLetters();
    void startsASeriesWithEnter();
    void seesValiderGreyedBeforeTheSeries();
    void answersQuestions();
    void readsTheCorrectionWhole_data();
    void readsTheCorrectionWhole();
    void playsTheSeriesToItsEnd();
    void keepsAJournal();
    void seesTheRecordedHistory();

private:
    QString dataFile(const QString& name) const {
        return dataFolderIn(session->folder()) + u'/' + name;
    }
    QImage listBox1() const { return session->screenshot().copy(session->onScreen(kListBox1)); }
    void waitForTitle(const QString& title) const;
    void waitForEntryPanel(bool shown) const;
    // Each screenshot taken while waiting is shown to the observer too.
    Question waitForQuestionAfter(const std::optional<Question>& previous,
                                  const std::function<void(const QImage&)>& observer = {}) const;

    std::unique_ptr<Session> session;
    QList<Picture> pictures;
    bool ready = false;
    bool broken = false;
    QElapsedTimer seriesClock;
    std::optional<Question> question;
    int rightAnswers = 0;
    // The local time around the click on "Commencer", to the second.
    QDateTime commenceEarliest;
    QDateTime commenceLatest;
    QList<Answer> answers;
    QImage validerDisabled; // on the "Commencer" screen
    QImage correction;      // the whole screen after the wrong answer
};

void TestPupil::waitForTitle(const QString& title) const {
    QString shown;
    try {
        waitFor([&] { return (shown = session->title(session->mainWindow())) == title; }, 5000,
                title);
    } catch (const StepFailed&) {
        throw StepFailed(QStringLiteral("the title stayed \"%1\", not \"%2\"").arg(shown, title));
    }
}

void TestPupil::waitForEntryPanel(bool shown) const {
    const QRect bare = session->onScreen(kEntreeBare);
    waitFor(
        [&] {
            return firstMismatch(session->screenshot(), bare, kEntreeColour).isEmpty() == shown;
        },
        5000, shown ? QStringLiteral("the entry panel") : QStringLiteral("the exercise screen"));
}

Question TestPupil::waitForQuestionAfter(const std::optional<Question>& previous,
                                         const std::function<void(const QImage&)>& observer) const {
    return ::waitForQuestionAfter(*session, pictures, previous, kNextQuestionMs, observer);
}

void TestPupil::initTestCase() {
    pictures = loadPictures();
    QCOMPARE(pictures.size(), 18);
    session = std::make_unique<Session>();
    QVERIFY_THROWS_NO_EXCEPTION([this] {
        session->start();
        session->focus(session->mainWindow());
        waitForEntryPanel(true);
        ready = true;
    }());
}

void TestPupil::init() {
    if (broken)
        QSKIP("an earlier step failed");
}

void TestPupil::cleanup() {
    if (!QTest::currentTestFailed())
        return;
    broken = true;
    session->saveScreenshot(
        QStringLiteral("e2e_pupil-%1.png").arg(QString::fromLatin1(QTest::currentTestFunction())));
    qInfo("the program's output:\n%s", qPrintable(session->programLog()));
}

void TestPupil::cleanupTestCase() {
    if (session && !ready)
        session->saveScreenshot(QStringLiteral("e2e_pupil-initTestCase.png"));
    session.reset();
}

void TestPupil::registersAName() {
    QVERIFY_THROWS_NO_EXCEPTION([this] {
        session->replaceText(kEdit2, kPlayer);
        session->click(kInscrire);
        waitFor([&] { return QFile::exists(dataFile(kPlayer)); }, 5000,
                QStringLiteral("the file of %1").arg(kPlayer));
    }());
    QCOMPARE(fileBytes(dataFile(kPlayer)), kNewPlayer);
}

void TestPupil::choosesTheNameByItsFirstLetters() {
    int lines = 0;
    QVERIFY_THROWS_NO_EXCEPTION([&] {
        session->replaceText(kChooser, kFirstLetters);
        waitForTitle(titleFor(kPlayer, 1));
        lines = waitFor([&] { return textLines(listBox1()); }, 5000,
                        QStringLiteral("the history list"));
    }());
    QCOMPARE(lines, 3); // the new player's file
}

// The focus lies in the answer field, which leaves Enter to "Commencer" until the series starts.
void TestPupil::startsASeriesWithEnter() {
    QVERIFY_THROWS_NO_EXCEPTION([this] {
        session->click(kJouer);
        waitForEntryPanel(false);
        validerDisabled = session->screenshot().copy(session->onScreen(kValider));
        commenceEarliest = QDateTime::currentDateTime();
        session->key(QStringLiteral("Return"));
        seriesClock.start();
        commenceLatest = QDateTime::currentDateTime();
        question = waitForQuestionAfter(std::nullopt);
    }());
}

// Where the enabled and the disabled button differ, its text: in its colour once the series
// runs, grey before, with nothing of its colour left.
void TestPupil::seesValiderGreyedBeforeTheSeries() {
    QImage enabled;
    QVERIFY_THROWS_NO_EXCEPTION(enabled = session->screenshot().copy(session->onScreen(kValider)));
    QCOMPARE(enabled.size(), validerDisabled.size());
    const auto near = [](QRgb shown, QRgb colour) {
        return qAbs(qRed(shown) - qRed(colour)) <= 40 &&
               qAbs(qGreen(shown) - qGreen(colour)) <= 40 &&
               qAbs(qBlue(shown) - qBlue(colour)) <= 40;
    };
    const auto grey = [](QRgb shown) {
        return qMax(qRed(shown), qMax(qGreen(shown), qBlue(shown))) -
                   qMin(qRed(shown), qMin(qGreen(shown), qBlue(shown))) <=
               24;
    };
    int textEnabled = 0;
    int textDisabled = 0;
    int greyDisabled = 0;
    for (int y = 0; y < enabled.height(); ++y) {
        for (int x = 0; x < enabled.width(); ++x) {
            const QRgb before = validerDisabled.pixel(x, y);
            const QRgb after = enabled.pixel(x, y);
            if (before == after)
                continue;
            textEnabled += near(after, kValiderText) ? 1 : 0;
            textDisabled += near(before, kValiderText) ? 1 : 0;
            greyDisabled += grey(before) ? 1 : 0;
        }
    }
    QVERIFY2(textEnabled > 20, qPrintable(QString::number(textEnabled)));
    QCOMPARE(textDisabled, 0);
    QVERIFY2(greyDisabled > 20, qPrintable(QString::number(greyDisabled)));
}

void TestPupil::answersQuestions() {
    const QRect non = session->onScreen(kLabel3);
    const QRect expected = session->onScreen(kLabel2Row);
    qint64 previousMs = 0;
    for (const bool right : kAnswersRight) {
        const int shown = question->quantity;
        QVERIFY2(shown >= 1 && shown <= 9,
                 qPrintable(QStringLiteral("%1 is no level-1 number").arg(shown)));
        const int answer = right ? shown : shown % 9 + 1;
        qInfo("%s shown, %d answered", qPrintable(question->pictures.join(u' ')), answer);
        // After a wrong answer, "NON" in red and the number that was on show in green stay
        // for the whole pause, until the next question.
        bool corrected = false;
        const auto lookForCorrection = [&](const QImage& screen) {
            if (corrected || countColour(screen, non, kNon) <= 50 ||
                countColour(screen, expected, kExpected) <= 20)
                return;
            corrected = true;
            correction = screen;
        };
        QVERIFY_THROWS_NO_EXCEPTION([&] {
            session->type(QString::number(answer));
            session->key(QStringLiteral("Return"));
            const qint64 sentMs = seriesClock.elapsed();
            answers.append({shown, QString::number(answer), right, sentMs - previousMs});
            previousMs = sentMs;
            question = waitForQuestionAfter(question, lookForCorrection);
        }());
        QVERIFY2(corrected == !right,
                 qPrintable(QStringLiteral("after %1 answered %2, \"NON\" and %1 %3")
                                .arg(shown)
                                .arg(answer)
                                .arg(right ? "showed" : "did not show")));
        rightAnswers += right ? 1 : 0;
    }
    // Slower answers could meet the end of the series, which would read as a fault.
    QVERIFY2(seriesClock.elapsed() < kSeriesMs / 2, "answering took half the series");
}

void TestPupil::readsTheCorrectionWhole_data() {
    QTest::addColumn<QRect>("label"); // Label2 stands somewhere along its row
    QTest::addColumn<QRgb>("colour");
    QTest::newRow("NON") << kLabel3 << kNon;
    QTest::newRow("the number") << kLabel2Row << kExpected;
}

// The glyphs of the correction stand whole in their label: clear of its top and bottom rows,
// where a glyph too large for it would be cut, and most of its height.
void TestPupil::readsTheCorrectionWhole() {
    QFETCH(QRect, label);
    QFETCH(QRgb, colour);
    QVERIFY(!correction.isNull());
    const QRect area = session->onScreen(label);
    const QRect ink = inkBounds(correction, area, colour, 96).translated(-area.topLeft());
    const QString where = QStringLiteral("ink at (%1, %2) %3 x %4 of a label %5 high")
                              .arg(ink.x())
                              .arg(ink.y())
                              .arg(ink.width())
                              .arg(ink.height())
                              .arg(label.height());
    QVERIFY2(!ink.isEmpty(), qPrintable(where));
    QVERIFY2(ink.top() > 0 && ink.bottom() < label.height() - 1, qPrintable(where));
    QVERIFY2(ink.height() * 3 >= label.height() * 2, qPrintable(where));
}

void TestPupil::playsTheSeriesToItsEnd() {
    QString box;
    qint64 endedAfterMs = 0;
    QVERIFY_THROWS_NO_EXCEPTION([&] {
        // The message box carries the program's name as its title.
        box = *waitFor(
            [&]() -> std::optional<QString> {
                const QStringList found = session->shownWindows(QStringLiteral("^constellation$"));
                if (found.isEmpty())
                    return std::nullopt;
                return found.first();
            },
            kSeriesMs + 30000 - int(seriesClock.elapsed()),
            QStringLiteral("the message at the end of the series"));
        endedAfterMs = seriesClock.elapsed();
        session->focus(box);
        session->key(QStringLiteral("Return"));
        waitFor([&] { return session->shownWindows(QStringLiteral("^constellation$")).isEmpty(); },
                5000, QStringLiteral("the message box to close"));
    }());
    // Ticks may come late, never early.
    QVERIFY2(endedAfterMs > kSeriesMs * 9 / 10,
             qPrintable(QStringLiteral("the series ended after %1 ms").arg(endedAfterMs)));

    const QByteArray expected = recordedFile(rightAnswers);
    QElapsedTimer clock;
    clock.start();
    while (fileBytes(dataFile(kPlayer)) != expected && clock.elapsed() < 5000)
        QThread::msleep(50);
    QCOMPARE(fileBytes(dataFile(kPlayer)), expected);

    QImage screen;
    QVERIFY_THROWS_NO_EXCEPTION(screen = session->screenshot());
    for (const QRect& area : {kFiniTop, kFiniMiddle}) {
        const QString mismatch = firstMismatch(screen, session->onScreen(area), kFiniColour);
        QVERIFY2(mismatch.isEmpty(), qPrintable("the end panel: " + mismatch));
    }
    QString title;
    QVERIFY_THROWS_NO_EXCEPTION(title = session->title(session->mainWindow()));
    QCOMPARE(title, titleFor(kPlayer, 1));
}

// One line per question: those answered, as shown and typed, and the one left on show.
void TestPupil::keepsAJournal() {
    const QString path = journalFileIn(session->folder(), kPlayer);
    const QByteArray bytes = fileBytes(path);
    QVERIFY(bytes.startsWith(kJournalHead));
    QList<QByteArray> lines = bytes.mid(kJournalHead.size()).split('\n');
    QCOMPARE(lines.takeLast(), QByteArray()); // the last line ends with its LF
    QCOMPARE(lines.size(), answers.size() + 1);

    QDateTime series;
    QDateTime previous;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringList fields = QString::fromUtf8(lines[i]).split(u';');
        QCOMPARE(fields.size(), 7);
        const QDateTime date = parseStamp(fields[0]);
        QVERIFY2(date.isValid() && parseStamp(fields[1]).isValid(), lines[i].constData());
        if (i == 0) {
            series = parseStamp(fields[1]);
            // Stamps are to the second: the click lies between the two readings.
            QVERIFY2(series >= commenceEarliest.addMSecs(-commenceEarliest.time().msec()) &&
                         series <= commenceLatest,
                     lines[i].constData());
            previous = series;
        }
        QCOMPARE(parseStamp(fields[1]), series);
        QVERIFY2(date >= previous, lines[i].constData());
        previous = date;
        QCOMPARE(fields[2], QStringLiteral("1"));
        if (i == answers.size()) {
            // Left on show until the clock ended the series.
            QCOMPARE(fields[3], QString::number(question->quantity));
            QCOMPARE(fields.mid(4), (QStringList{QString(), "0", QString()}));
            QVERIFY2(date >= series.addSecs(kSeriesMs / 1000 * 9 / 10), lines[i].constData());
            continue;
        }
        const Answer& answer = answers[i];
        QCOMPARE(fields[3], QString::number(answer.shown));
        QCOMPARE(fields[4], answer.typed);
        QCOMPARE(fields[5], answer.right ? QStringLiteral("1") : QStringLiteral("0"));
        bool number = false;
        const int ms = fields[6].toInt(&number);
        // The key reaches the program a little after it is sent.
        QVERIFY2(number && ms > 0 && ms < answer.atMostMs + 1000, lines[i].constData());
    }
}

void TestPupil::seesTheRecordedHistory() {
    QImage shown;
    QImage reference;
    QVERIFY_THROWS_NO_EXCEPTION([&] {
        session->click(kAutreJoueur);
        session->movePointer(kRest);
        waitForEntryPanel(true);
        shown = listBox1();

        // What the program shows for a file that holds exactly the expected history.
        const QString name = QStringLiteral("Reference");
        QFile file(dataFile(name));
        expect(file.open(QIODevice::WriteOnly), QStringLiteral("cannot write ") + file.fileName());
        file.write(recordedFile(rightAnswers));
        file.close();
        session->focus(session->mainWindow());
        session->replaceText(kChooser, name);
        waitForTitle(titleFor(name, 1));
        session->movePointer(kRest);
        reference = listBox1();
    }());
    QCOMPARE(textLines(shown), 4);
    QCOMPARE(countDifferences(shown, reference), 0);
}

QTEST_GUILESS_MAIN(TestPupil)
#include "tst_e2e_pupil.moc"
