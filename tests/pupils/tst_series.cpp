// SPDX-License-Identifier: GPL-3.0-or-later
// A timed series on the real window: the level table, the question display,
// answers, the pause after them, the gauge and the end of a series. The timers'
// handlers are called directly; only the check that a second "Valider" keeps the pause
// waits, 50 ms, for some of the pause to pass.
#include "gauge.h"
#include "historylist.h"
#include "testsupport.h"
#include "tform1.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// The answer field's background when a question is put and after a right answer; a wrong answer
// turns it to kWrongColour.
const QColor kWhite(0xFF, 0xFF, 0xFF);
const QColor kWrongColour(0xDD, 0xFF, 0xDD);
// The gauge's four colours: its frame, the fill's outline, the fill itself and the part not yet
// filled. Each has a channel of 0x80 or more, which is what lets scoreCentred() tell the dark
// digits from them.
const QColor kFrame(0x00, 0x80, 0x00);
const QColor kOutline(0xFF, 0x00, 0x00);
const QColor kFill(0x00, 0xFF, 0x00);
const QColor kEmpty(0xAA, 0x10, 0xAA);

// The classroom's window with a seeded generator, and the steps of a series on it.
struct Series {
    // Declared before `form`, whose initialiser calls room.open(): members are built in the order
    // of their declaration, so swapping the two would use a room that does not exist yet.
    Classroom room;
    TForm1& form = room.open();

    // A fixed seed gives the same draws on each run, so a failure can be reproduced.
    Series() { form.generator.seed(20240611); }

    // A pupil registered at `level`, chosen, then "JOUER" and "Commencer".
    void start(const QString& name = QStringLiteral("Lou"), int level = 1) {
        room.addPupil(name, registered(level));
        room.startSeries(name);
    }
    // Read from the question now shown: call it after the draw that it is meant to answer, as a
    // later draw changes `nombre`.
    QString rightAnswer() const { return QString::number(form.state.nombre); }
    // A number from 1 to 99 that is never the right one: 7 gives 8, 98 gives 99, and 99 wraps to
    // 1. It is never empty either, which matters because Enter ignores an empty field.
    QString wrongAnswer() const { return QString::number(form.state.nombre % 99 + 1); }
    // A new draw always enters derniers, and differs from the four before it.
    std::array<int, 4> questionMark() const { return form.state.derniers; }
};

// The gauge as it paints itself, in opaque 8-bit colours, so that pixelColor() can be compared
// with the constants above by plain equality.
QImage gaugeImage(TForm1& form) {
    return form.gauge->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QString at(int x, int y) {
    return QStringLiteral("at (%1, %2)").arg(x).arg(y);
}
} // namespace

// Qt Test runs the private slots in the order declared, and a slot named with "_data" fills the
// rows for the test of the same name. The tests each build their own Series, so no score, clock or
// level passes from one to the next. The window is opened but mostly not shown, hence
// isVisibleTo(&form) in place of isVisible(), which would be false for everything in a hidden
// window.
class TestSeries : public QObject {
    Q_OBJECT

private slots:
    void leniveau_data();
    void leniveau();
    void proposer_data();
    void proposer();
    void wholeSeries();
    void promotion_data();
    void promotion();
    void gaugeFill_data();
    void gaugeFill();
    void scoreCentred_data();
    void scoreCentred();
    void keyFilter_data();
    void keyFilter();
    void enterValidates_data();
    void enterValidates();
    void answerComparedAsText_data();
    void answerComparedAsText();
    void secondValidationAfterRightAnswer_data();
    void secondValidationAfterRightAnswer();
    void secondValiderKeepsThePause();
    void seriesEndsDuringPause_data();
    void seriesEndsDuringPause();
    void noAnswerBeforeCommencer_data();
    void noAnswerBeforeCommencer();
    void preparingCancelsPause_data();
    void preparingCancelsPause();
    void preparingShowsOnlyCommencer_data();
    void preparingShowsOnlyCommencer();
};

// The expected range and period for levels 1 to 12 come from levelFact(); the rows after them
// cover the levels outside the table, capped above 12 and left alone below 1.
void TestSeries::leniveau_data() {
    QTest::addColumn<int>("before"); // level applied first; 0 for none
    QTest::addColumn<int>("niveau");
    QTest::addColumn<int>("mini");
    QTest::addColumn<int>("maxi");
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("after");

    for (int level = 1; level <= 12; ++level) {
        const LevelFact& row = levelFact(level);
        QTest::addRow("level %d", level)
            << 0 << level << row.mini << row.maxi << row.periodMs << level;
    }
    const LevelFact& top = levelFact(12);
    QTest::newRow("13 becomes 12") << 0 << 13 << top.mini << top.maxi << top.periodMs << 12;
    QTest::newRow("40 becomes 12") << 0 << 40 << top.mini << top.maxi << top.periodMs << 12;
    // Below 1 nothing of the table applies: the values before stay.
    QTest::newRow("0 at start-up") << 0 << 0 << 1 << 9 << 1000 << 0;
    QTest::newRow("-3 at start-up") << 0 << -3 << 1 << 9 << 1000 << -3;
    // Level 9's values must survive: 59 to 79 every 800 ms, though the level itself becomes 0.
    QTest::newRow("0 after level 9") << 9 << 0 << 59 << 79 << 800 << 0;
    // Level 1 and the start-up state share the range 1 to 9, so the period tells them apart: 700
    // ms shows that level 1's values stayed, where start-up has 1000.
    QTest::newRow("-3 after level 1") << 1 << -3 << 1 << 9 << 700 << -3;
}

void TestSeries::leniveau() {
    QFETCH(int, before);
    QFETCH(int, niveau);
    QFETCH(int, mini);
    QFETCH(int, maxi);
    QFETCH(int, interval);
    QFETCH(int, after);

    Series series;
    TForm1& form = series.form;
    // Applying a first level leaves values in the state that the second call may or may not
    // replace; with 0 the window is still as it was at start-up.
    if (before != 0) {
        form.state.niveau = before;
        form.leniveau();
    }
    form.state.niveau = niveau;
    // Values other than 0, so that the reset checked below can be seen to happen.
    form.state.score = 9;
    form.state.nbquestions = 40;
    form.leniveau();

    QCOMPARE(form.state.niveau, after);
    QCOMPARE(form.state.mini, mini);
    QCOMPARE(form.state.maxi, maxi);
    QCOMPARE(form.Timer2->interval(), interval);
    // Applying a level sets the clock's period but must not start the clock: that waits for
    // "Commencer".
    QVERIFY(!form.Timer2->isActive());
    QVERIFY(form.Edit1->isEnabled());
    QCOMPARE(form.Edit1->font().pixelSize(), 36);
    // Then reinitialiser, with the level as capped.
    QCOMPARE(form.state.score, 0);
    QCOMPARE(form.state.nbquestions, 0);
    // No pupil has been chosen here, so the title is expected with "null" in the name's place. The
    // level in it is the capped one, 12 for 13 or 40.
    QCOMPARE(form.windowTitle(), titleFor(QStringLiteral("null"), after));
}

// In these rows an odd number has its units on the left and an even one its tens: 47 shows 7u then
// 4d, 46 shows 4d then 6u. A digit that is zero or absent hides its box, so 7 stands alone on the
// left, 8 alone on the right, and 10 shows 1d alone on the left.
void TestSeries::proposer_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("left"); // picture in Image1; empty: hidden
    QTest::addColumn<QString>("right");
    QTest::newRow("7") << 7 << ":/7u"
                       << "";
    QTest::newRow("8") << 8 << ""
                       << ":/8u";
    QTest::newRow("47") << 47 << ":/7u"
                        << ":/4d";
    QTest::newRow("46") << 46 << ":/4d"
                        << ":/6u";
    QTest::newRow("10") << 10 << ":/1d"
                        << "";
    QTest::newRow("90") << 90 << ":/9d"
                        << "";
    QTest::newRow("99") << 99 << ":/9u"
                        << ":/9d";
    QTest::newRow("11") << 11 << ":/1u"
                        << ":/1d";
}

void TestSeries::proposer() {
    QFETCH(int, number);
    QFETCH(QString, left);
    QFETCH(QString, right);

    Series series;
    TForm1& form = series.form;
    // A widget has the keyboard focus only in an active window, so without this the hasFocus()
    // check below could not pass.
    showActive(series.form);
    // start() is not called here, so the entry screen has to be put away by hand.
    form.Entree->hide();

    // Everything that a question must reset, as a wrong answer leaves it.
    form.state.mini = number;
    // With both bounds equal the draw has a single possible result, the row's number.
    form.state.maxi = number;
    // None of these is a number of the rows: a draw must differ from the last four, and with a
    // single candidate a clash would leave nothing to draw.
    form.state.derniers = {3, 5, 2, 1};
    form.state.repondu = true;
    form.Edit1->setText(QStringLiteral("12"));
    form.Edit1->setEnabled(false);
    form.Label2->show();
    form.Label3->show();
    form.BitBtn5->setEnabled(true);
    // The focus is moved away from the answer field, so that finding it there afterwards is
    // proposer()'s doing.
    form.BitBtn5->setFocus();

    form.proposer();

    QCOMPARE(form.state.nombre, number);
    // The oldest number leaves at the front and the new one enters at the back: for 47, {3, 5, 2,
    // 1} becomes {5, 2, 1, 47}.
    QCOMPARE(form.state.derniers, (std::array<int, 4>{5, 2, 1, number}));
    QCOMPARE(form.state.repondu, false);
    QCOMPARE(form.Edit1->palette().color(QPalette::Base), kWhite);
    QVERIFY(form.Edit1->isEnabled());
    QCOMPARE(form.Edit1->text(), QString());
    // Qt ignores setFocus() on a disabled widget, and the field was disabled above: it has to be
    // enabled before it is given the focus.
    QVERIFY(form.Edit1->hasFocus());
    QCOMPARE(form.Label2->text(), QString::number(number));
    // The correction's text is already set to the new number but stays hidden until a wrong answer
    // shows it.
    QVERIFY(form.Label2->isHidden());
    QVERIFY(form.Label3->isHidden());
    // Centred under the pictures, to the pixel that an odd width leaves over.
    QVERIFY(qAbs(form.Label2->geometry().center().x() - form.Panel3->geometry().center().x()) <= 1);

    // Image1 is the left box and Image3 the right one. A hidden box's picture is not compared, as
    // it may be left over from an earlier question.
    const std::pair<QLabel*, QString> boxes[] = {{form.Image1, left}, {form.Image3, right}};
    for (const auto& [box, picture] : boxes) {
        QCOMPARE(box->isHidden(), picture.isEmpty());
        if (!picture.isEmpty())
            QCOMPARE(pixels(box), pixels(picture));
    }
}

// A series from "Commencer" to the recorded result. Each turn answers one question and plays five
// ticks of both timers by hand, so the clock moves by five a turn: 19 turns reach 95, with 6 wrong
// answers (turns 1, 4, 7, 10, 13 and 16) and 13 right ones.
void TestSeries::wholeSeries() {
    Series series;
    TForm1& form = series.form;
    series.start(QStringLiteral("Lou"));
    QCOMPARE(form.Timer2->interval(), 700);
    QVERIFY(form.BitBtn5->isEnabled());
    QVERIFY(form.Edit1->isEnabled());

    // It has to exist before the hundredth tick, which opens the end message; it also keeps the
    // texts of the messages, so that their absence can be checked before that tick.
    MessageBoxCloser closer;
    int right = 0;
    for (int question = 0; form.state.nbquestions < 95; ++question) {
        // Taken before the answer: the draw that ends the pause changes it, even if the pictures
        // happen to look alike.
        const auto mark = series.questionMark();
        const bool answerRight = question % 3 != 1;
        form.Edit1->setText(answerRight ? series.rightAnswer() : series.wrongAnswer());
        // The button and the direct call take turns, so both ways of validating meet right and
        // wrong answers.
        if (question % 2 == 0)
            form.BitBtn5->click();
        else
            form.verifier();
        if (answerRight) {
            ++right;
            // The point shows on the gauge before the clock's next tick.
            QCOMPARE(form.gauge->number(), std::optional<int>(right));
        } else {
            QVERIFY(form.Label3->isVisibleTo(&form));
            QVERIFY(!form.Edit1->isEnabled());
        }
        QCOMPARE(form.state.score, right);
        QVERIFY(form.Timer3->isActive());
        // The pause's tick comes before the clock's, and the mark is checked ahead of each tick:
        // four ticks must leave the question standing and the fifth must replace it.
        for (int tick = 0; tick < 5; ++tick) {
            QCOMPARE(form.state.derniers, mark); // no question before the fifth tick
            form.Timer3Timer();
            form.Timer2Timer();
        }
        QVERIFY(form.state.derniers != mark);
        QVERIFY(form.Edit1->isEnabled());
        QVERIFY(!form.Timer3->isActive());
    }
    // More than 20 points would raise the level, and the checks below expect the pupil to stay at
    // level 1.
    QVERIFY(right > 0 && right <= 20);
    clockTo(form, 99);
    // At 99 the series is still running: no message and no end panel yet. The single tick after
    // this must bring both.
    QVERIFY(closer.texts.isEmpty());
    QVERIFY(!form.Fini->isVisibleTo(&form));

    form.Timer2Timer();

    QCOMPARE(closer.texts, QStringList{QStringLiteral("C'est fini pour cette fois !")});
    QCOMPARE(form.state.nbquestions, 100);
    QCOMPARE(form.gauge->percent(), std::optional<int>(100));
    QCOMPARE(form.gauge->number(), std::optional<int>(right));
    QVERIFY(form.Fini->isVisibleTo(&form));
    QVERIFY(!form.Edit1->isEnabled());
    QVERIFY(!form.BitBtn5->isEnabled());
    QVERIFY(!form.Timer2->isActive());
    QVERIFY(!form.Timer3->isActive());
    QCOMPARE(form.state.niveau, 1);
    const QByteArray line = "Niveau 1 : " + QByteArray::number(right) + " points.";
    QCOMPARE(series.room.bytesOf("Lou"), recorded(1, {line}));
    // The new result is the fourth and last line of the list, at index 3.
    QCOMPARE(form.ListBox1->count(), 4);
    QCOMPARE(form.ListBox1->text(3), QString::fromUtf8(line));
    QCOMPARE(form.state.enjeu, true);
}

// The level goes up from 21 points, not from 20. The recorded line names the level played, while
// `reached` is the level the pupil is left at. From level 12 this gives 13, which is recorded as
// such, but the next series brings it back to 12. One point is still written "1 points.".
void TestSeries::promotion_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("score");
    QTest::addColumn<int>("reached");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("nextSeries");
    QTest::newRow("3 with 20 stays") << 3 << 20 << 3 << QByteArray("Niveau 3 : 20 points.") << 3;
    QTest::newRow("3 with 21 goes up") << 3 << 21 << 4 << QByteArray("Niveau 3 : 21 points.") << 4;
    QTest::newRow("12 with 25") << 12 << 25 << 13 << QByteArray("Niveau 12 : 25 points.") << 12;
    QTest::newRow("1 with 1") << 1 << 1 << 1 << QByteArray("Niveau 1 : 1 points.") << 1;
}

void TestSeries::promotion() {
    QFETCH(int, level);
    QFETCH(int, score);
    QFETCH(int, reached);
    QFETCH(QByteArray, line);
    QFETCH(int, nextSeries);

    Series series;
    TForm1& form = series.form;
    series.start(QStringLiteral("Lou"), level);
    // The score is set directly, which spares the test from answering 21 questions; the end of the
    // series reads it from the state.
    form.state.score = score;
    MessageBoxCloser closer;
    clockTo(form, 100);
    QCOMPARE(closer.texts.size(), 1);

    QCOMPARE(form.state.niveau, reached);
    // The file keeps the level reached, 13 in the row for level 12, as the cap is applied only
    // when a new series is prepared.
    QCOMPARE(series.room.bytesOf("Lou"), recorded(reached, {line}));
    QVERIFY(form.windowTitle().endsWith(QStringLiteral(" au niveau %1.").arg(reached)));

    form.BitBtn2->click(); // "Continuer"
    // "Continuer" prepares the next series and applies the level again: 4 stays 4, but 13 is cut
    // to 12, as in leniveau().
    QCOMPARE(form.state.niveau, nextSeries);
    QVERIFY(form.windowTitle().endsWith(QStringLiteral(" au niveau %1.").arg(nextSeries)));
}

void TestSeries::gaugeFill_data() {
    QTest::addColumn<int>("percent");
    // With H = 462 and whole-number division, 1 gives 464 - 4 = 460, 50 gives 464 - 231 = 233 and
    // 100 gives 464 - 462 = 2. At 0 the result, 464, lies below the surface.
    QTest::addColumn<int>("top"); // the fill's top edge: H + 2 - (p * H) div 100
    QTest::newRow("0") << 0 << 464;
    QTest::newRow("1") << 1 << 460;
    QTest::newRow("50") << 50 << 233;
    QTest::newRow("100") << 100 << 2;
}

void TestSeries::gaugeFill() {
    QFETCH(int, percent);
    QFETCH(int, top);
    Series series;
    TForm1& form = series.form;
    form.gaugeProgress(percent);
    const QImage image = gaugeImage(form);
    const int w = 116;
    const int h = 462;
    QCOMPARE(image.size(), QSize(w, h));

    // The frame, where no fill can reach it.
    for (int y = 0; y < h; y += 3) {
        QVERIFY2(image.pixelColor(0, y) == kFrame, qPrintable(at(0, y)));
        QVERIFY2(image.pixelColor(w - 1, y) == kFrame, qPrintable(at(w - 1, y)));
    }
    // The bottom edge is left out: at 0 percent the fill's rectangle is turned over and covers
    // rows 460 and 461, the last two of the surface.
    for (int x = 0; x < w; ++x)
        QVERIFY2(image.pixelColor(x, 0) == kFrame, qPrintable(at(x, 0)));

    // The fill lies between rows top and H - 2, whichever is higher, bottom row excluded;
    // what falls below the surface is cut off.
    const int first = std::min(top, h - 2);
    // At 50 percent the fill takes rows 233 to 459. At 0, top is 464, so it runs from 460 to 463
    // and is cut at 461. At 1, top is 460, which gives first 460 and last 459: nothing to draw.
    const int last = std::min(std::max(top, h - 2) - 1, h - 1);
    const int middle = w / 2;
    for (int y = 2; y < first; ++y) {
        for (int x : {2, middle, w - 3})
            QVERIFY2(image.pixelColor(x, y) == kEmpty, qPrintable(at(x, y)));
    }
    // This is the case of 1 percent, where top equals H - 2 and the rectangle has no height; row
    // 460 must show the frame's colour from side to side.
    if (first > last) { // an empty rectangle: nothing of the fill
        for (int x = 2; x < w - 2; ++x)
            QVERIFY2(image.pixelColor(x, h - 2) == kFrame, qPrintable(at(x, h - 2)));
        return;
    }
    for (int x = 2; x < w - 2; ++x)
        QVERIFY2(image.pixelColor(x, first) == kOutline, qPrintable(at(x, first)));
    for (int y = first + 1; y <= last; ++y) {
        QVERIFY2(image.pixelColor(2, y) == kOutline, qPrintable(at(2, y)));
        QVERIFY2(image.pixelColor(w - 3, y) == kOutline, qPrintable(at(w - 3, y)));
        // The last row of the rectangle is outline too, but at 0 percent that row is 463, below
        // the surface, so row 461 still shows the fill between its two outlined sides.
        const QColor inside = y == std::max(top, h - 2) - 1 ? kOutline : kFill;
        for (int x = 3; x < w - 3; x += 5)
            QVERIFY2(image.pixelColor(x, y) == inside, qPrintable(at(x, y)));
    }
}

// The digits are placed over a filled, an empty and a half-filled gauge, and in one to three
// characters, since neither the fill nor the width of the number may move their centre.
void TestSeries::scoreCentred_data() {
    QTest::addColumn<int>("score");
    QTest::addColumn<int>("percent");
    QTest::newRow("one digit over the fill") << 7 << 80;
    QTest::newRow("two digits over the boundary") << 42 << 50;
    QTest::newRow("three digits, empty gauge") << 100 << 0;
    QTest::newRow("one digit, full gauge") << 1 << 100;
}

void TestSeries::scoreCentred() {
    QFETCH(int, score);
    QFETCH(int, percent);
    Series series;
    TForm1& form = series.form;
    // Set before lescore(), so that the gauge stands at the row's percentage when it is read.
    form.state.nbquestions = percent;
    form.lescore(score);
    const QImage image = gaugeImage(form);

    // Starts as a null rectangle, which a union leaves out, so the result is the exact outline of
    // the dark pixels.
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // All three channels must be dark. The gauge's own colours fail this, even the frame,
            // whose green is 128, so the digits alone are gathered.
            if (c.red() < 48 && c.green() < 48 && c.blue() < 48)
                ink |= QRect(x, y, 1, 1);
        }
    }
    QVERIFY(!ink.isEmpty());
    const QString where = QStringLiteral("ink at (%1, %2) %3 x %4")
                              .arg(ink.x())
                              .arg(ink.y())
                              .arg(ink.width())
                              .arg(ink.height());
    // At least 8 pixels a digit, 16 for 42 and 24 for 100: this catches a number that is cut short
    // or a stray dark speck taken for it.
    QVERIFY2(ink.width() >= 8 * QString::number(score).size(), qPrintable(where));
    // Centres are counted between pixel indices, hence the - 1: ink 16 wide from x = 50 covers 50
    // to 65 and is centred on 57.5, as is an image 116 wide.
    const double centreX = ink.x() + (ink.width() - 1) / 2.0;
    const double centreY = ink.y() + (ink.height() - 1) / 2.0;
    QVERIFY2(qAbs(centreX - (image.width() - 1) / 2.0) <= 3, qPrintable(where));
    // More room is allowed in height than in width: digits have no descender, so their ink does
    // not sit in the middle of a line of text.
    QVERIFY2(qAbs(centreY - (image.height() - 1) / 2.0) <= 6, qPrintable(where));
}

// Starting from "4", an accepted digit is added at the end and a refused key changes nothing.
void TestSeries::keyFilter_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected"); // the field held "4"

    QTest::newRow("letter") << int(Qt::Key_A) << "a"
                            << "4";
    QTest::newRow("capital") << int(Qt::Key_Z) << "Z"
                             << "4";
    QTest::newRow("space") << int(Qt::Key_Space) << " "
                           << "4";
    QTest::newRow("minus") << int(Qt::Key_Minus) << "-"
                           << "4";
    QTest::newRow("plus") << int(Qt::Key_Plus) << "+"
                          << "4";
    QTest::newRow("point") << int(Qt::Key_Period) << "."
                           << "4";
    QTest::newRow("comma") << int(Qt::Key_Comma) << ","
                           << "4";
    QTest::newRow("e acute") << int(Qt::Key_Eacute) << "é"
                             << "4";
    QTest::newRow("superscript two") << int(Qt::Key_twosuperior) << "²"
                                     << "4";
    // A digit for Unicode, and so for QChar::isDigit(), but not one of 0 to 9: a filter built on
    // that function would let it in.
    QTest::newRow("arabic-indic three") << int(Qt::Key_unknown) << "\u0663"
                                        << "4";
    QTest::newRow("tab") << int(Qt::Key_Tab) << "\t"
                         << "4";
    QTest::newRow("0") << int(Qt::Key_0) << "0"
                       << "40";
    QTest::newRow("5") << int(Qt::Key_5) << "5"
                       << "45";
    QTest::newRow("9") << int(Qt::Key_9) << "9"
                       << "49";
    // The one row that is not a digit and still acts: the filter must leave editing keys alone, so
    // the "4" is erased.
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << "\b"
                               << "";
}

void TestSeries::keyFilter() {
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    Series series;
    TForm1& form = series.form;
    series.start();
    form.Edit1->setText(QStringLiteral("4"));
    // The text is passed along with the key, which lets characters without a key of their own,
    // such as the Arabic-Indic three, reach the field.
    QTest::sendKeyEvent(QTest::Click, form.Edit1, Qt::Key(key), text, Qt::NoModifier);
    QCOMPARE(form.Edit1->text(), expected);
    // No key of the rows may count as an answer: the score stays at 0 and no pause starts.
    QCOMPARE(form.state.score, 0);
    QVERIFY(!form.Timer3->isActive());
}

// Return is the main keyboard's key and Enter the numeric keypad's; both must act alike. On an
// empty field they do nothing, whereas "Valider" counts an empty field as a wrong answer, as
// answerComparedAsText() checks.
void TestSeries::enterValidates_data() {
    QTest::addColumn<QString>("answer"); // "right", "wrong" or the field's text
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("score");
    QTest::addColumn<bool>("wrongShown");
    QTest::addColumn<bool>("paused");
    QTest::newRow("empty field") << "" << int(Qt::Key_Return) << 0 << false << false;
    QTest::newRow("empty field, keypad") << "" << int(Qt::Key_Enter) << 0 << false << false;
    QTest::newRow("right") << "right" << int(Qt::Key_Return) << 1 << false << true;
    QTest::newRow("right, keypad") << "right" << int(Qt::Key_Enter) << 1 << false << true;
    QTest::newRow("wrong") << "wrong" << int(Qt::Key_Return) << 0 << true << true;
}

void TestSeries::enterValidates() {
    QFETCH(QString, answer);
    QFETCH(int, key);
    QFETCH(int, score);
    QFETCH(bool, wrongShown);
    QFETCH(bool, paused);
    Series series;
    TForm1& form = series.form;
    series.start();
    form.Edit1->setText(answer == u"right"   ? series.rightAnswer()
                        : answer == u"wrong" ? series.wrongAnswer()
                                             : answer);
    QTest::keyClick(form.Edit1, Qt::Key(key));
    QCOMPARE(form.state.score, score);
    QCOMPARE(form.Label3->isVisibleTo(&form), wrongShown);
    // A wrong answer locks the field; a right or an ignored one leaves it open.
    QCOMPARE(form.Edit1->isEnabled(), !wrongShown);
    QCOMPARE(form.Timer3->isActive(), paused);
}

// The digits must be typed exactly as the number is written: 07 has the value 7 but is refused.
void TestSeries::answerComparedAsText_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("right");
    QTest::newRow("7") << 7 << "7" << true;
    QTest::newRow("07") << 7 << "07" << false;
    QTest::newRow("007") << 7 << "007" << false;
    QTest::newRow("empty") << 7 << "" << false;
    QTest::newRow("47") << 47 << "47" << true;
    QTest::newRow("047") << 47 << "047" << false;
    QTest::newRow("74") << 47 << "74" << false;
    QTest::newRow("10") << 10 << "10" << true;
    QTest::newRow("1") << 10 << "1" << false;
}

void TestSeries::answerComparedAsText() {
    QFETCH(int, number);
    QFETCH(QString, answer);
    QFETCH(bool, right);
    Series series;
    TForm1& form = series.form;
    series.start();
    form.state.mini = number;
    form.state.maxi = number;
    // start() has already drawn from 1 to 9, so 7 may be among the last four; clearing them leaves
    // the row's number free to be drawn.
    form.state.derniers = {0, 0, 0, 0};
    form.proposer();
    QCOMPARE(form.state.nombre, number);

    form.Edit1->setText(answer);
    form.BitBtn5->click(); // "Valider"

    QCOMPARE(form.state.score, right ? 1 : 0);
    QCOMPARE(form.state.repondu, right);
    QCOMPARE(form.gauge->number(), std::optional<int>(right ? 1 : 0));
    QCOMPARE(form.Edit1->isEnabled(), right);
    QCOMPARE(form.Edit1->palette().color(QPalette::Base), right ? kWhite : kWrongColour);
    QCOMPARE(form.Label3->isVisibleTo(&form), !right);
    QCOMPARE(form.Label2->isVisibleTo(&form), !right);
    QCOMPARE(form.Label2->text(), QString::number(number));
    // The button stays enabled during the pause, so a second press can happen; the next two tests
    // cover what it may do.
    QVERIFY(form.BitBtn5->isEnabled());
    QVERIFY(form.Timer3->isActive());
    // The pause lasts five ticks, so the next question comes after 500 ms for a right answer and
    // 2000 ms for a wrong one, which leaves time to read the correction.
    QCOMPARE(form.Timer3->interval(), right ? 100 : 400);
}

void TestSeries::secondValidationAfterRightAnswer_data() {
    QTest::addColumn<QString>("again");
    QTest::newRow("Valider") << "Valider";
    QTest::newRow("Enter") << "Enter";
    QTest::newRow("verifier") << "verifier";
}

// Once the answer is right, validating again must change nothing, whichever way it is done: no
// second point, no correction, and the pause neither restarted nor lengthened.
void TestSeries::secondValidationAfterRightAnswer() {
    QFETCH(QString, again);
    Series series;
    TForm1& form = series.form;
    series.start();
    const auto mark = series.questionMark();
    form.Edit1->setText(series.rightAnswer());
    form.BitBtn5->click();
    QCOMPARE(form.state.score, 1);

    if (again == u"Valider")
        form.BitBtn5->click();
    else if (again == u"Enter")
        QTest::keyClick(form.Edit1, Qt::Key_Return);
    else
        form.verifier();

    QCOMPARE(form.state.score, 1);
    QCOMPARE(form.gauge->number(), std::optional<int>(1));
    // Still the period of a right answer; 400 would mean that the second validation had been
    // judged as wrong.
    QCOMPARE(form.Timer3->interval(), 100);
    QVERIFY(!form.Label3->isVisibleTo(&form));
    // A right answer followed by the wrong text counts no wrong answer either.
    form.Edit1->setText(series.wrongAnswer());
    form.BitBtn5->click();
    QCOMPARE(form.state.score, 1);
    QVERIFY(form.Edit1->isEnabled());
    QVERIFY(!form.Label3->isVisibleTo(&form));

    // Four ticks and then one: the count runs on from the first validation, in spite of the two
    // that followed.
    pauseTicks(series.form, 4);
    QCOMPARE(form.state.derniers, mark);
    pauseTicks(series.form, 1);
    QVERIFY(form.state.derniers != mark);
    QCOMPARE(form.state.score, 1);
}

// The pause must survive a second "Valider" in both its parts, the ticks already counted and the
// time already run in the current period.
void TestSeries::secondValiderKeepsThePause() {
    Series series;
    TForm1& form = series.form;
    series.start();
    const auto mark = series.questionMark();
    form.Edit1->setText(series.wrongAnswer());
    form.BitBtn5->click();
    QVERIFY(form.Timer3->isActive());
    QCOMPARE(form.Timer3->interval(), 400);
    pauseTicks(series.form, 4);

    // Let some of the period pass, so that a restart would show.
    QTest::qWait(50);
    // About 350 ms should be left of 400. A restarted timer would be back near 400, above this
    // value, which is how the check after the click finds it out. The wait is too short for the
    // timer to fire by itself and add a tick.
    const int remaining = form.Timer3->remainingTime();
    QVERIFY2(remaining < 390, qPrintable(QString::number(remaining)));
    form.BitBtn5->click();
    const int afterwards = form.Timer3->remainingTime();
    QVERIFY2(afterwards <= remaining,
             qPrintable(QStringLiteral("%1 ms left, %2 before").arg(afterwards).arg(remaining)));
    QVERIFY(form.Timer3->isActive());
    QCOMPARE(form.Timer3->interval(), 400);
    QCOMPARE(form.state.score, 0);
    QCOMPARE(form.state.derniers, mark);

    // The fifth tick counted from the first validation brings the next question.
    pauseTicks(series.form, 1);
    QVERIFY(form.state.derniers != mark);
    QVERIFY(!form.Timer3->isActive());
    QVERIFY(!form.Label3->isVisibleTo(&form));
    QVERIFY(form.Edit1->isEnabled());
}

void TestSeries::seriesEndsDuringPause_data() {
    QTest::addColumn<bool>("right");
    QTest::newRow("after a right answer") << true;
    QTest::newRow("after a wrong answer") << false;
}

// The clock ends the series while the pause has three ticks to go: the question and its correction
// must stay as they were behind the end panel, with no further draw.
void TestSeries::seriesEndsDuringPause() {
    QFETCH(bool, right);
    Series series;
    TForm1& form = series.form;
    series.start();
    clockTo(form, 97);
    const auto mark = series.questionMark();
    const int shown = form.state.nombre;
    // Copies of both pictures, to be compared once the series is over.
    const QImage left = form.Image1->pixmap().toImage();
    const QImage rightBox = form.Image3->pixmap().toImage();

    form.Edit1->setText(right ? series.rightAnswer() : series.wrongAnswer());
    form.BitBtn5->click();
    // Two of the five ticks, so the pause is still running when the clock reaches 100.
    pauseTicks(series.form, 2);
    MessageBoxCloser closer;
    clockTo(form, 100);
    QCOMPARE(closer.texts.size(), 1);

    QVERIFY(!form.Timer3->isActive());
    QVERIFY(!form.Timer2->isActive());
    QVERIFY(!form.Edit1->isEnabled());
    QVERIFY(!form.BitBtn5->isEnabled());
    QVERIFY(form.Fini->isVisibleTo(&form));
    QCOMPARE(form.state.nombre, shown);
    QCOMPARE(form.state.derniers, mark);
    QCOMPARE(form.Image1->pixmap().toImage(), left);
    QCOMPARE(form.Image3->pixmap().toImage(), rightBox);
    QCOMPARE(form.Label3->isVisibleTo(&form), !right);
    QCOMPARE(form.Label2->isVisibleTo(&form), !right);
    QCOMPARE(form.state.score, right ? 1 : 0);

    // "Continuer": nothing of the correction stays on the next screen.
    form.BitBtn2->click();
    QVERIFY(form.commence->isVisibleTo(&form));
    // "Continuer" prepares a series without drawing; the new question comes with "Commencer".
    QCOMPARE(form.state.derniers, mark);
    QVERIFY(!form.Label3->isVisibleTo(&form));
    QVERIFY(!form.Label2->isVisibleTo(&form));
    form.commence->click();
    QVERIFY(form.state.derniers != mark);
    QVERIFY(!form.Label3->isVisibleTo(&form));
    QVERIFY(!form.Label2->isVisibleTo(&form));

    // The pause cut short left two ticks; the next pause still counts five.
    const auto next = series.questionMark();
    form.Edit1->setText(series.rightAnswer());
    form.BitBtn5->click();
    pauseTicks(series.form, 4);
    QCOMPARE(form.state.derniers, next);
    pauseTicks(series.form, 1);
    QVERIFY(form.state.derniers != next);
}

void TestSeries::noAnswerBeforeCommencer_data() {
    QTest::addColumn<int>("nombre"); // the number last shown; 0 before the first draw
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("byEnter");
    // Before any draw `nombre` is 0, so a field that holds "0" would match it as text. The rows
    // with 5 do the same with a number from an earlier series. Comparing texts is therefore not
    // enough: nothing may be judged until the clock runs.
    QTest::newRow("first series, field's 0, Enter") << 0 << "0" << true;
    QTest::newRow("first series, field's 0, verifier") << 0 << "0" << false;
    QTest::newRow("last number shown, Enter") << 5 << "5" << true;
    QTest::newRow("last number shown, verifier") << 5 << "5" << false;
    QTest::newRow("wrong text, Enter") << 5 << "8" << true;
    QTest::newRow("wrong text, verifier") << 5 << "8" << false;
}

void TestSeries::noAnswerBeforeCommencer() {
    QFETCH(int, nombre);
    QFETCH(QString, answer);
    QFETCH(bool, byEnter);
    Series series;
    TForm1& form = series.form;
    series.room.addPupil(QStringLiteral("Lou"));
    form.ComboBox1->setEditText(QStringLiteral("Lou"));
    // Set before "JOUER", to stand for the number left by an earlier series.
    form.state.nombre = nombre;
    form.BitBtn1->click(); // "JOUER": the field is enabled, the clock is not running
    QVERIFY(form.Edit1->isEnabled());
    QVERIFY(form.commence->isVisibleTo(&form));
    QVERIFY(!form.Timer2->isActive());

    form.Edit1->setText(answer);
    if (byEnter)
        QTest::keyClick(form.Edit1, Qt::Key_Return);
    else
        form.verifier();

    QCOMPARE(form.state.score, 0);
    // Neither a point nor the mark of a right answer: with `repondu` left true, the first real
    // answer of the series could be ignored as a second validation.
    QCOMPARE(form.state.repondu, false);
    QVERIFY(!form.Timer3->isActive());
    QVERIFY(form.Edit1->isEnabled());
    QVERIFY(!form.Label3->isVisibleTo(&form));
    QVERIFY(!form.Label2->isVisibleTo(&form));
    QCOMPARE(form.gauge->number(), std::optional<int>(0));
}

void TestSeries::preparingCancelsPause_data() {
    QTest::addColumn<bool>("right");
    QTest::newRow("after a right answer") << true;
    QTest::newRow("after a wrong answer") << false;
}

void TestSeries::preparingCancelsPause() {
    QFETCH(bool, right);
    Series series;
    TForm1& form = series.form;
    series.start();
    form.Edit1->setText(right ? series.rightAnswer() : series.wrongAnswer());
    form.BitBtn5->click();
    // Three ticks of five, so a count that is not cleared would show in the next pause.
    pauseTicks(series.form, 3);
    QVERIFY(form.Timer3->isActive());

    form.jouer(); // as "Niveau précédent" or "Continuer" do
    QVERIFY(!form.Timer3->isActive());
    // The count of the pause's ticks. Left at 3, it would bring the next question after two ticks
    // instead of five.
    QCOMPARE(form.state.etape, 0);
    QVERIFY(form.commence->isVisibleTo(&form));
    QVERIFY(!form.Timer2->isActive());

    form.commence->click();
    // Taken after "Commencer", which itself draws a question.
    const auto mark = series.questionMark();
    form.Edit1->setText(series.wrongAnswer());
    form.BitBtn5->click();
    pauseTicks(series.form, 4);
    QCOMPARE(form.state.derniers, mark);
    pauseTicks(series.form, 1);
    QVERIFY(form.state.derniers != mark);
}

void TestSeries::preparingShowsOnlyCommencer_data() {
    QTest::addColumn<QString>("command"); // each way to a "Commencer" screen from the end panel
    QTest::newRow("Continuer") << "Continuer";
    QTest::newRow("Niveau précédent") << "Niveau précédent";
    QTest::newRow("Autre joueur, the name, JOUER") << "JOUER";
}

// A wrong answer cut short by the end of the series, then a new series prepared: the pupil sees
// "Commencer" and the answer field, with no end panel over them and no "NON" left.
void TestSeries::preparingShowsOnlyCommencer() {
    QFETCH(QString, command);
    Series series;
    TForm1& form = series.form;
    // Level 2, so that "Niveau précédent" has a level below to go to.
    series.start(QStringLiteral("Lou"), 2);
    // One tick before the end, so that the wrong answer's correction is still on screen when the
    // series closes.
    clockTo(form, 99);
    form.Edit1->setText(series.wrongAnswer());
    form.BitBtn5->click();
    QVERIFY(form.Label3->isVisibleTo(&form));
    {
        // Limited to this block: the message of the end is the one expected here, and the commands
        // below run without a closer.
        MessageBoxCloser closer;
        clockTo(form, 100);
        QCOMPARE(closer.texts, QStringList{kEnd});
    }
    QVERIFY(form.Fini->isVisibleTo(&form));

    if (command == u"Continuer") {
        form.BitBtn2->click();
    } else if (command == u"JOUER") {
        // "Autre joueur" goes back to the entry screen, so this way needs the name and "JOUER"
        // before "Commencer" appears.
        form.BitBtn3->click();
        // The name typed again: the chooser still holds it.
        form.ComboBox1->clearEditText();
        form.ComboBox1->setEditText(QStringLiteral("Lou"));
        form.BitBtn1->click();
    } else {
        form.MenuItem5->trigger();
    }
    QVERIFY(form.commence->isVisibleTo(&form));
    QVERIFY(form.Edit1->isVisibleTo(&form));
    QVERIFY(!form.Fini->isVisibleTo(&form));
    QVERIFY(!form.Label3->isVisibleTo(&form));
    QVERIFY(!form.Label2->isVisibleTo(&form));
}

QTEST_MAIN(TestSeries)
#include "tst_series.moc"
