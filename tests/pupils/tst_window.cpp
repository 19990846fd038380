// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: its components at start-up, fonts and text, resizing, the picture panel's
// arrangement, the answer field's limits, the default button and the error guard.
#include "fonts.h"
#include "historylist.h"
#include "testsupport.h"
#include "tform1.h"

#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>

namespace {
// The background of Panel3 in the grabbed image. picturesDrawnUnscaled takes a pixel of exactly
// this colour for bare panel and any other for picture, so the constant must follow the form's
// colour.
const QColor kPanel3Colour(0xA7, 0x9F, 0xEE);

// A window in its own working folder, which it fills with ./Eleves/KAZOU/.
struct Window {
    // Members are initialised in the order they are declared: room has to exist before folder and
    // form, which are references obtained from it. Moving room below them would bind both to an
    // object not yet constructed.
    Classroom room{Classroom::Data::LeftToTheWindow};
    WorkingFolder& folder = room.folder;
    TForm1& form = room.open();

    // Searches the whole tree under the form by object name, so nested components such as BitBtn2
    // in Fini are found too. The result is null when no widget bears the name; callers check it
    // before use.
    QWidget* component(const QString& name) { return form.findChild<QWidget*>(name); }
};

// The casts are tried in turn and the first that fits decides. A widget of no listed kind, such as
// a panel, ends in a null string, which compares equal to the "" of the data rows.
QString textOf(QWidget* widget) {
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->text();
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    if (auto* field = qobject_cast<QLineEdit*>(widget))
        return field->text();
    // The chooser shows its prompt while it holds no text.
    if (auto* chooser = qobject_cast<QComboBox*>(widget))
        return chooser->currentText().isEmpty() ? chooser->lineEdit()->placeholderText()
                                                : chooser->currentText();
    // An empty history gives an empty string, which is what the start-up row of ListBox1 expects;
    // otherwise its lines are joined from top to bottom.
    if (auto* history = qobject_cast<HistoryList*>(widget)) {
        QStringList lines;
        for (int i = 0; i < history->count(); ++i)
            lines.append(history->text(i));
        return lines.join(u'\n');
    }
    if (auto* list = qobject_cast<QListWidget*>(widget)) {
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items.append(list->item(i)->text());
        // The folder yields its entries in no fixed order.
        items.sort();
        return items.join(u'\n');
    }
    return {};
}

// Where a component draws its one line of text, in its own coordinates.
QRect textRoom(QWidget* widget) {
    // The chooser's text is drawn by its inner line edit. The recursive call answers in that line
    // edit's coordinates, and the shift by its position turns them into the chooser's own.
    if (auto* chooser = qobject_cast<QComboBox*>(widget))
        return textRoom(chooser->lineEdit()).translated(chooser->lineEdit()->pos());
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
        // The button's own initStyleOption is protected, so the option is filled in here. The
        // autoDefault feature matters because a style may reserve a margin for the default frame,
        // which narrows the space left to the text.
        QStyleOptionButton option;
        option.initFrom(button);
        option.features = button->autoDefault() ? QStyleOptionButton::AutoDefaultButton
                                                : QStyleOptionButton::None;
        option.text = button->text();
        return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    }
    if (auto* field = qobject_cast<QLineEdit*>(widget)) {
        QStyleOptionFrame option;
        option.initFrom(field);
        // A frameless field must pass a line width of 0; with the style's default width the
        // contents would be inset by a frame that is not there and the room would come out too
        // small.
        option.lineWidth =
            field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
        const QRect contents =
            field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field);
        // A line edit keeps 2 pixels left and right of its text, 1 above and below.
        return contents.marginsRemoved(field->textMargins()).adjusted(2, 1, -2, -1);
    }
    // The rectangle of the first row, which visualRect gives in viewport coordinates, hence the
    // shift by the viewport's position. Without a row the index is invalid and the rectangle
    // empty, so the list has to be filled beforehand.
    if (auto* list = qobject_cast<QListView*>(widget))
        return list->visualRect(list->model()->index(0, 0)).translated(list->viewport()->pos());
    return widget->contentsRect();
}

// The ink of a label's text: a copy of the label three times as large, which cuts nothing off,
// painted on transparency. Top- and left-aligned, the text stands where it stands in the label.
QRect inkOf(QLabel* label) {
    // The label is really resized for the painting, so its size is kept here and put back once the
    // image is drawn. Callers compare the ink with the label's rectangle afterwards and need the
    // true size.
    const QSize size = label->size();
    label->resize(size * 3);
    QImage image(label->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // DrawWindowBackground is left out of the flags: with it the background would be painted as
    // well, and the ink would appear to cover the entire image.
    label->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    label->resize(size);
    // Starts as a null rectangle, which the first union replaces. Any pixel that is not fully
    // transparent counts, faint edges of glyphs included: ink at (3, 4) and (10, 20) alone gives
    // (3, 4) 8 x 17.
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

// Used in failure messages; QRect(5, 5, 320, 320) reads "(5, 5) 320 x 320".
QString describe(const QRect& rect) {
    return QStringLiteral("(%1, %2) %3 x %4")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
}

// Takes a QWidget so that it serves the menu bar and the menus alike. Texts come in the order of
// the actions, and a separator would add an empty one, so the comparisons in menu() also notice an
// inserted separator.
QStringList actionTexts(const QWidget* menu) {
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts.append(action->text());
    return texts;
}

} // namespace

// Qt Test runs the private slots in the order of declaration and calls a test once per row of the
// slot of the same name ending in _data. Apart from fontSizes, each test opens a Window of its
// own, so what it does to the form does not reach the next one; the application name and the
// clipboard are common to all.
class TestWindow : public QObject {
    Q_OBJECT

private slots:
    // The boxes are titled with the program's name: here the pupils' program's, its executable's.
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("constellation")); }
    void componentsAtStartUp_data();
    void componentsAtStartUp();
    void picturesAtStartUp();
    void windowAtStartUp();
    void fontSizes_data();
    void fontSizes();
    void textInsideComponents_data();
    void textInsideComponents();
    void answerWholeInItsLabels_data();
    void answerWholeInItsLabels();
    void disabledButtonsGreyed_data();
    void disabledButtonsGreyed();
    void timersAtStartUp_data();
    void timersAtStartUp();
    void stackingOrder();
    void menu();
    void resizeMovesOnlyTheBackground_data();
    void resizeMovesOnlyTheBackground();
    void pictureRow_data();
    void pictureRow();
    void picturesDrawnUnscaled_data();
    void picturesDrawnUnscaled();
    void answerFieldTyped_data();
    void answerFieldTyped();
    void answerFieldPasted_data();
    void answerFieldPasted();
    void defaultButton_data();
    void defaultButton();
    void enterStartsPreparedSeries_data();
    void enterStartsPreparedSeries();
    void unreadableFileShownAsPlainText();
    void failedRecordReportedAndProgramGoesOn();
};

// The row's tag is the object name by which the test finds the component, so it must match
// exactly. Geometry is relative to the parent: Panel3 at (33, 75) in Panel2, itself at (16, 28),
// stands at (49, 103) in the client area.
void TestWindow::componentsAtStartUp_data() {
    QTest::addColumn<QString>("parent"); // empty: the window's client area
    QTest::addColumn<QRect>("geometry"); // null: the window's outer size at (0, 0)
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("text");

    const QString client;
    // The null rectangle marks the one component whose expected size is not fixed here: the test
    // puts the form's actual size in its place.
    QTest::newRow("Shape2") << client << QRect() << true << true << "";
    QTest::newRow("Label1") << client << QRect(35, 8, 591, 14) << true << true
                            << "Tu indiques, dans le cadre blanc, la quantité représentée. ";
    QTest::newRow("Panel2") << client << QRect(16, 28, 720, 480) << true << true << "";
    QTest::newRow("Panel1") << client << QRect(745, 28, 134, 480) << true << true << "";
    QTest::newRow("BitBtn5") << client << QRect(308, 583, 141, 51) << true << false << "Valider";
    QTest::newRow("Edit1") << client << QRect(315, 513, 124, 64) << true << false << "0";
    QTest::newRow("commence") << client << QRect(578, 524, 215, 102) << false << true
                              << "Commencer";
    QTest::newRow("Fini") << client << QRect(276, 38, 198, 541) << false << true << "";
    QTest::newRow("Entree") << client << QRect(8, 6, 885, 636) << true << true << "";

    QTest::newRow("Label3") << "Panel2" << QRect(312, 16, 112, 50) << false << true << "NON";
    QTest::newRow("Label2") << "Panel2" << QRect(341, 424, 38, 50) << false << true << "0";
    QTest::newRow("Panel3") << "Panel2" << QRect(33, 75, 655, 330) << true << true << "";
    QTest::newRow("Image1") << "Panel3" << QRect(5, 5, 320, 320) << true << true << "";
    QTest::newRow("Image3") << "Panel3" << QRect(330, 5, 320, 320) << true << true << "";
    QTest::newRow("gauge") << "Panel1" << QRect(9, 9, 116, 462) << true << true << "";

    // Fini is hidden, and its buttons with it.
    QTest::newRow("BitBtn2") << "Fini" << QRect(19, 45, 162, 96) << false << true << "Continuer";
    QTest::newRow("BitBtn3") << "Fini" << QRect(19, 240, 162, 34) << false << true
                             << "Autre joueur";
    QTest::newRow("BitBtn4") << "Fini" << QRect(19, 414, 162, 55) << false << true << "Quitter";

    QTest::newRow("Image2") << "Entree" << QRect(3, 4, 126, 127) << true << true << "";
    QTest::newRow("Edit2") << "Entree" << QRect(27, 146, 288, 35) << true << true
                           << "Inscrire nouveau joueur ici.";
    QTest::newRow("Button5") << "Entree" << QRect(120, 195, 93, 50) << true << true << "Inscrire";
    QTest::newRow("ComboBox1") << "Entree" << QRect(35, 354, 281, 44) << true << true
                               << "Qui joue ?";
    QTest::newRow("BitBtn1") << "Entree" << QRect(97, 420, 133, 149) << true << false << "JOUER";
    QTest::newRow("ListBox1") << "Entree" << QRect(367, 35, 506, 568) << true << true << "";
    // The data folder's sub-folders, "." and ".." among them.
    QTest::newRow("ListBox2") << "Entree" << QRect(232, 582, 100, 25) << false << true << ".\n..";
}

// Checks one component per row. The parent is compared before the geometry, since the expected
// coordinates mean nothing under another parent.
void TestWindow::componentsAtStartUp() {
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(bool, visible);
    QFETCH(bool, enabled);
    QFETCH(QString, text);

    Window window;
    window.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window.form));
    // Layout requests are posted, not carried out at once. Delivering them here makes sure that
    // the geometry read below is the settled one.
    QCoreApplication::sendPostedEvents();

    QWidget* widget = window.component(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(widget);
    QWidget* expectedParent =
        parent.isEmpty() ? window.form.centralWidget() : window.component(parent);
    QVERIFY(expectedParent);
    QCOMPARE(widget->parentWidget(), expectedParent);
    if (geometry.isNull())
        geometry = QRect(QPoint(0, 0), window.form.size());
    QCOMPARE(widget->geometry(), geometry);
    // isVisibleTo takes hidden ancestors into account but not overlapping: Panel2 counts as
    // visible although Entree covers it, while BitBtn2 does not, because its parent Fini is
    // hidden. The enabled state is independent of both.
    QCOMPARE(widget->isVisibleTo(&window.form), visible);
    QCOMPARE(widget->isEnabled(), enabled);
    QCOMPARE(textOf(widget), text);
}

// The window is not shown here. isVisibleTo tells whether a widget would appear if the form did,
// so the change made by jouer() can be checked all the same.
void TestWindow::picturesAtStartUp() {
    Window window;
    // The label is 126 x 127, one pixel higher than its picture, so this size also shows that the
    // picture was not stretched to the label.
    QCOMPARE(window.form.Image2->pixmap().size(), QSize(126, 126));
    QCOMPARE(pixels(window.form.Image2), pixels(":/logo"));

    // Once the entry panel is gone, and until the first question, the boxes show 16.
    window.form.jouer();
    QVERIFY(!window.form.Entree->isVisibleTo(&window.form));
    QVERIFY(window.form.Image1->isVisibleTo(&window.form));
    QVERIFY(window.form.Image3->isVisibleTo(&window.form));
    QCOMPARE(pixels(window.form.Image1), pixels(":/start-ten"));
    QCOMPARE(pixels(window.form.Image3), pixels(":/start-six"));
}

void TestWindow::windowAtStartUp() {
    Window window;
    window.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window.form));
    QCoreApplication::sendPostedEvents();

    QCOMPARE(window.form.windowTitle(),
             QStringLiteral("Identifier une quantité en constellation de type domino."));
    // The central widget is measured rather than the form, whose height may include the menu bar
    // and so depend on platform and style.
    QCOMPARE(window.form.centralWidget()->size(), QSize(900, 650));
    QCOMPARE(window.form.state.joueur, ExerciseState::kNoPlayer);
    QVERIFY(!window.form.state.joueurChoisi);
    // Three digits at most: the typed and pasted rows with "1234" and the "888" of the text test
    // rest on this limit.
    QCOMPARE(window.form.Edit1->maxLength(), 3);
    // The fixture leaves the data folder to the window, so finding it here shows that opening the
    // window created it.
    QVERIFY(QDir(window.folder.dataFolder()).exists());
}

void TestWindow::fontSizes_data() {
    // The height as the window's description gives it: a positive height is the character
    // cell's, ascent and descent together; a negative one the characters' size alone.
    QTest::addColumn<FontId>("font");
    QTest::addColumn<int>("height");
    QTest::newRow("A") << FontId::A << 14;
    QTest::newRow("B") << FontId::B << 12;
    QTest::newRow("C") << FontId::C << 61;
    // The only negative height: 24 is then the pixel size itself. For E, with the same number but
    // positive, 24 is the room for ascent and descent together, and the pixel size follows from
    // the font's metrics.
    QTest::newRow("D") << FontId::D << -24;
    QTest::newRow("E") << FontId::E << 24;
    QTest::newRow("F") << FontId::F << 28;
    QTest::newRow("G") << FontId::G << 14;
    QTest::newRow("H") << FontId::H << 18;
    QTest::newRow("I") << FontId::I << 14;
    QTest::newRow("J") << FontId::J << 24;
}

// Pins the size from both sides for a positive height: the cell of the font must fit and that of
// the font one pixel larger must not. A negative height needs no metrics and is compared directly.
void TestWindow::fontSizes() {
    QFETCH(FontId, font);
    QFETCH(int, height);
    const QFont shown = windowFont(font);
    if (height < 0) {
        QCOMPARE(shown.pixelSize(), -height);
        return;
    }
    // The largest size whose cell fits.
    const QFontMetrics metrics(shown);
    QVERIFY2(metrics.ascent() + metrics.descent() <= height,
             qPrintable(QStringLiteral("%1 px: a cell of %2")
                            .arg(shown.pixelSize())
                            .arg(metrics.ascent() + metrics.descent())));
    // If 12 px had a cell of 14 and 13 px one of 15, then for a height of 14 only 12 px would
    // pass: 11 px fails here because 12 would still fit, and 13 px fails the check above.
    QFont larger = shown;
    larger.setPixelSize(shown.pixelSize() + 1);
    const QFontMetrics largerMetrics(larger);
    QVERIFY2(largerMetrics.ascent() + largerMetrics.descent() > height,
             qPrintable(QStringLiteral("%1 px would fit too").arg(larger.pixelSize())));
}

// An empty text leaves the component with what it shows by itself, which the test reads back with
// textOf. The series column matters for the answer field, whose font changes with jouer().
void TestWindow::textInsideComponents_data() {
    QTest::addColumn<QString>("component");
    QTest::addColumn<QString>("text"); // empty: the text it shows
    QTest::addColumn<bool>("series");  // once a series is prepared

    QTest::newRow("Label1") << "Label1"
                            << "" << false;
    QTest::newRow("BitBtn5") << "BitBtn5"
                             << "" << false;
    QTest::newRow("Edit1 at start-up") << "Edit1"
                                       << "" << false;
    // The answer's size grows when a series is prepared.
    QTest::newRow("Edit1, three digits") << "Edit1"
                                         << "888" << true;
    QTest::newRow("commence") << "commence"
                              << "" << false;
    QTest::newRow("BitBtn2") << "BitBtn2"
                             << "" << false;
    QTest::newRow("BitBtn3") << "BitBtn3"
                             << "" << false;
    QTest::newRow("BitBtn4") << "BitBtn4"
                             << "" << false;
    QTest::newRow("Edit2") << "Edit2"
                           << "" << false;
    QTest::newRow("Button5") << "Button5"
                             << "" << false;
    QTest::newRow("ComboBox1") << "ComboBox1"
                               << "" << false;
    QTest::newRow("BitBtn1") << "BitBtn1"
                             << "" << false;
    // The history has no line at start-up and the test refuses an empty text, so this row brings
    // its own.
    QTest::newRow("ListBox1") << "ListBox1"
                              << "Niveau 12 : 100 points." << false;
    // Label2 and Label3: their font's cell is higher than they are; their ink is tested below.
}

// Compares the space the font metrics ask for with the space the style leaves. The text is put in
// or read back first, because both the message and the measurement need the final string, and the
// window is shown before measuring so that style and layout are applied.
void TestWindow::textInsideComponents() {
    QFETCH(QString, component);
    QFETCH(QString, text);
    QFETCH(bool, series);
    Window window;
    TForm1& form = window.form;
    // The exercise screen's texts get their fonts when that screen is first shown.
    form.prepareExerciseScreen();
    if (series)
        form.jouer();
    QWidget* widget = window.component(component);
    QVERIFY(widget);
    // The two kinds of component that can take a text from the row. A field whose row gives none
    // keeps its own text: clearing it would leave nothing to measure.
    if (auto* list = qobject_cast<HistoryList*>(widget))
        list->setLines({text.toUtf8()});
    else if (auto* field = qobject_cast<QLineEdit*>(widget); field && !text.isEmpty())
        field->setText(text);
    if (text.isEmpty())
        text = textOf(widget);
    // An empty text would fit anywhere and the row would prove nothing.
    QVERIFY(!text.isEmpty());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    auto* chooser = qobject_cast<QComboBox*>(widget);
    // The chooser's text is drawn in its line edit's font, which need not be the chooser's own.
    // The size asked for is the advance width by the line height, not the extent of the ink.
    const QFontMetrics metrics(chooser ? chooser->lineEdit()->font() : widget->font());
    const QSize needed = metrics.size(Qt::TextSingleLine, text);
    const QRect room = textRoom(widget);
    const QString where = QStringLiteral("\"%1\" needs %2 x %3 in %4")
                              .arg(text)
                              .arg(needed.width())
                              .arg(needed.height())
                              .arg(describe(room));
    // Both conditions are needed: a text may fit a room that itself reaches beyond the component,
    // and would then still be cut off at the component's edge.
    QVERIFY2(widget->rect().contains(room), qPrintable(where));
    QVERIFY2(needed.width() <= room.width() && needed.height() <= room.height(), qPrintable(where));
}

// Each number from 1 to 99 is a row of its own, so that a failure names the number whose glyphs do
// not fit. 0 is free to stand for "NON".
void TestWindow::answerWholeInItsLabels_data() {
    QTest::addColumn<int>("number"); // 0: "NON"
    QTest::newRow("NON") << 0;
    for (int number = 1; number <= 99; ++number)
        QTest::newRow(qPrintable(QString::number(number))) << number;
}

// After a wrong answer the pupil reads "NON" and the number: every ink pixel stands inside
// its label, none cut off by its bottom edge, and the glyphs fill most of the label's height.
void TestWindow::answerWholeInItsLabels() {
    QFETCH(int, number);
    Window window;
    TForm1& form = window.form;
    form.prepareExerciseScreen();
    // Label3 already holds "NON" and needs no question; for a number the choice moves to Label2,
    // which proposer() fills.
    QLabel* label = form.Label3;
    if (number != 0) {
        // With both bounds equal the draw can yield just one number, and the random choice becomes
        // predictable. The comparison with Label2 confirms that the number got there before its
        // ink is measured.
        form.state.mini = number;
        form.state.maxi = number;
        form.proposer();
        QCOMPARE(form.Label2->text(), QString::number(number));
        label = form.Label2;
    }
    // The ink is measured on the enlarged copy and then held against the label's real rectangle,
    // so glyph parts that the real label would cut off show up as ink outside it.
    const QRect ink = inkOf(label);
    const QString where = QStringLiteral("ink at %1 in a label of %2 x %3")
                              .arg(describe(ink))
                              .arg(label->width())
                              .arg(label->height());
    QVERIFY2(!ink.isEmpty(), qPrintable(where));
    QVERIFY2(label->rect().contains(ink), qPrintable(where));
    // At least two thirds of the height, in whole numbers to avoid rounding: for a label 50 high,
    // 34 rows of ink pass (102 >= 100) and 33 do not (99).
    QVERIFY2(ink.height() * 3 >= label->height() * 2, qPrintable(where));
}

// The rows list buttons by object name with the colour their text has while enabled, whatever
// state the form starts them in.
void TestWindow::disabledButtonsGreyed_data() {
    QTest::addColumn<QColor>("text"); // while enabled
    QTest::newRow("BitBtn1") << QColor(Qt::black);
    QTest::newRow("BitBtn2") << QColor(0xE8, 0xEE, 0x18);
    QTest::newRow("BitBtn3") << QColor(Qt::black);
    QTest::newRow("BitBtn4") << QColor(0xFF, 0x0B, 0x0E);
    QTest::newRow("BitBtn5") << QColor(0xFF, 0x00, 0xFF);
    QTest::newRow("Button5") << QColor(Qt::black);
    QTest::newRow("commence") << QColor(0xFF, 0x00, 0x00);
}

// A button keeps its colours while enabled; disabled, its text is greyed as the style greys it.
// Its text is where the two pictures differ: there, the ink is of the one colour or the other.
void TestWindow::disabledButtonsGreyed() {
    QFETCH(QColor, text);
    Window window;
    auto* button =
        qobject_cast<QPushButton*>(window.component(QString::fromLatin1(QTest::currentDataTag())));
    QVERIFY(button);
    // BitBtn1 and BitBtn5 start disabled, so the enabled state is set explicitly before the first
    // picture. grab() paints a widget that is not on screen, which lets hidden buttons such as
    // commence be tested too.
    button->setEnabled(true);
    const QImage enabled = button->grab().toImage();
    button->setEnabled(false);
    const QImage disabled = button->grab().toImage();
    // Both pictures are read with the same coordinates below, which requires equal sizes.
    QCOMPARE(disabled.size(), enabled.size());

    // The reference comes from the application's palette for this kind of widget, not from
    // button->palette(), which may carry the button's own colours and would make the test compare
    // the button with itself.
    const QColor greyed =
        QApplication::palette(button).color(QPalette::Disabled, QPalette::ButtonText);
    // Near a colour: small text has few pixels of full coverage.
    const auto near = [](const QColor& shown, const QColor& colour) {
        // The tolerance applies to each channel separately. Against pure red (255, 0, 0), the
        // pixel (220, 30, 30) passes with differences of 35, 30 and 30, while (200, 0, 0) fails
        // with 55.
        return qAbs(shown.red() - colour.red()) <= 40 &&
               qAbs(shown.green() - colour.green()) <= 40 &&
               qAbs(shown.blue() - colour.blue()) <= 40;
    };
    int textWhileEnabled = 0;
    int textWhileDisabled = 0;
    int greyedWhileDisabled = 0;
    for (int y = 0; y < enabled.height(); ++y) {
        for (int x = 0; x < enabled.width(); ++x) {
            const QColor before = enabled.pixelColor(x, y);
            const QColor after = disabled.pixelColor(x, y);
            if (before == after)
                continue;
            textWhileEnabled += near(before, text) ? 1 : 0;
            textWhileDisabled += near(after, text) ? 1 : 0;
            greyedWhileDisabled += near(after, greyed) ? 1 : 0;
        }
    }
    // Finding the enabled colour first gives the next check its meaning: with a wrong colour in
    // the row, zero pixels of it in the disabled picture would prove nothing.
    QVERIFY2(textWhileEnabled > 10, qPrintable(QString::number(textWhileEnabled)));
    QCOMPARE(textWhileDisabled, 0);
    QVERIFY2(greyedWhileDisabled > 10, qPrintable(QString::number(greyedWhileDisabled)));
}

// Intervals are in milliseconds. Only Timer1 runs from the start; enterStartsPreparedSeries shows
// when the others do, Timer2 during a series and Timer3 after an answer is validated.
void TestWindow::timersAtStartUp_data() {
    QTest::addColumn<int>("interval");
    QTest::addColumn<bool>("active");
    QTest::newRow("Timer1") << 456 << true;
    QTest::newRow("Timer2") << 1000 << false;
    QTest::newRow("Timer3") << 250 << false;
}

void TestWindow::timersAtStartUp() {
    QFETCH(int, interval);
    QFETCH(bool, active);
    Window window;
    auto* timer = window.form.findChild<QTimer*>(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(timer);
    QCOMPARE(timer->interval(), interval);
    QCOMPARE(timer->isActive(), active);
    // Qt's default is a coarse timer, which may stray by about 5 percent, some 23 ms on an
    // interval of 456. The type therefore has to be set on each timer.
    QCOMPARE(timer->timerType(), Qt::PreciseTimer);
}

void TestWindow::stackingOrder() {
    Window window;
    QStringList order;
    // Qt keeps child widgets in stacking order, and raise() moves one to the end of the list.
    // Children that are not widgets, a layout for instance, play no part in stacking and are
    // passed over.
    for (QObject* child : window.form.centralWidget()->children()) {
        if (child->isWidgetType())
            order.append(child->objectName());
    }
    // Bottom first: Entree, while shown, hides everything else.
    QCOMPARE(order, QStringList({"Shape2", "Label1", "Panel2", "Panel1", "BitBtn5", "Edit1",
                                 "commence", "Fini", "Entree"}));
}

// Compares whole lists of texts, so an added, missing or reordered entry fails as well as a
// renamed one.
void TestWindow::menu() {
    Window window;
    QCOMPARE(window.form.menuBar(), window.form.MainMenu1);
    QCOMPARE(actionTexts(window.form.MainMenu1),
             QStringList({"Fichier", "Options", "Information"}));
    QCOMPARE(actionTexts(window.form.MenuItem3),
             QStringList({"Niveau précédent", "Changer de joueur", "Quitter"}));
    QCOMPARE(actionTexts(window.form.OptionsMenu),
             QStringList({"Plein écran", "Clavier à l'écran", "Dire les nombres"}));
    QCOMPARE(actionTexts(window.form.MenuItem1), QStringList({"A propos ..."}));
    // Shown with the menu.
    emit window.form.MenuItem1->aboutToShow();
    QVERIFY(!window.form.MenuItem2->icon().isNull());
    QVERIFY(window.form.MenuItem2->icon().availableSizes().contains(QSize(60, 60)));
    for (QAction* item : {window.form.MenuItem2, window.form.MenuItem4, window.form.MenuItem5,
                          window.form.MenuItem6, window.form.SayNumbersItem}) {
        QVERIFY(item->isEnabled());
        QVERIFY(item->isVisible());
    }
}

// One size beyond the start-up client area of 900 x 650 and one well below it. At 500 x 400
// components such as Panel1, whose right edge is at 879, must stay where they are and simply be
// cut off by the window.
void TestWindow::resizeMovesOnlyTheBackground_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("larger") << QSize(1100, 820);
    QTest::newRow("smaller") << QSize(500, 400);
}

void TestWindow::resizeMovesOnlyTheBackground() {
    QFETCH(QSize, size);
    Window window;
    window.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window.form));
    QCoreApplication::sendPostedEvents();

    // The search is recursive, so components inside panels are recorded too. Positions are
    // relative to the parent, and a panel that moved is caught by its own entry, not by those of
    // its children.
    QHash<QWidget*, QRect> before;
    for (QWidget* widget : window.form.centralWidget()->findChildren<QWidget*>()) {
        if (widget != window.form.Shape2)
            before.insert(widget, widget->geometry());
    }
    window.form.resize(size);
    // The window system may carry out the resize later, so the new size is awaited. Comparing at
    // once could read the geometry from before the resize and pass without testing anything.
    QTRY_COMPARE(window.form.size(), size);
    QCoreApplication::sendPostedEvents();

    QCOMPARE(window.form.Shape2->geometry(), QRect(QPoint(0, 0), size));
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        QCOMPARE(it.key()->geometry(), it.value());
}

void TestWindow::pictureRow_data() {
    QTest::addColumn<bool>("left");
    QTest::addColumn<bool>("right");
    QTest::newRow("both") << true << true;
    QTest::newRow("Image1 alone") << true << false;
    QTest::newRow("Image3 alone") << false << true;
    QTest::newRow("none") << false << false;
}

// Sets the boxes' visibility directly, without asking a question, so that the layout of Panel3 is
// tested by itself. The row "none" skips the loop and tests just the return to both boxes at the
// end.
void TestWindow::pictureRow() {
    QFETCH(bool, left);
    QFETCH(bool, right);
    Window window;
    TForm1& form = window.form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    form.Image1->setVisible(left);
    form.Image3->setVisible(right);
    // Hiding or showing a child merely schedules a new layout; activate() carries it out now,
    // before positions are read.
    form.Panel3->layout()->activate();
    QCoreApplication::sendPostedEvents();

    const int panelWidth = form.Panel3->width();
    // The width adds up as 5 + 320 + 5 + 320 + 5 = 655, which is why the right box starts at 330
    // when both are shown.
    QCOMPARE(panelWidth, 655);
    for (QLabel* box : {form.Image1, form.Image3}) {
        if (box->isHidden())
            continue;
        QCOMPARE(box->size(), QSize(320, 320));
        QCOMPARE(box->y(), 5);
        if (left && right) {
            QCOMPARE(box->x(), box == form.Image1 ? 5 : 330);
        } else {
            // A box alone leaves 655 - 320 = 335 pixels, an odd number that cannot be halved: gaps
            // of 167 and 168 count as centred, hence the tolerance of 1.
            const int before = box->x();
            const int after = panelWidth - box->x() - box->width();
            QVERIFY2(qAbs(before - after) <= 1,
                     qPrintable(QString("gaps %1 and %2").arg(before).arg(after)));
        }
    }

    // Showing both again gives back the two places, whatever was shown before.
    form.Image1->show();
    form.Image3->show();
    form.Panel3->layout()->activate();
    QCoreApplication::sendPostedEvents();
    QCOMPARE(form.Image1->geometry(), QRect(5, 5, 320, 320));
    QCOMPARE(form.Image3->geometry(), QRect(330, 5, 320, 320));
}

void TestWindow::picturesDrawnUnscaled_data() {
    // Widths of the picture in each box; 0 for a hidden box.
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("leftWidth");
    QTest::addColumn<int>("rightWidth");
    QTest::newRow("47: units left, tens right") << 47 << 220 << 320;
    QTest::newRow("46: tens left, units right") << 46 << 320 << 220;
    QTest::newRow("7: units alone") << 7 << 220 << 0;
    QTest::newRow("8: units alone, right box") << 8 << 0 << 220;
    QTest::newRow("30: tens alone") << 30 << 320 << 0;
}

// Forces the question through equal bounds, then reads the panel's picture: each visible box must
// hold its picture at full size against the left edge and bare panel to the right of it.
void TestWindow::picturesDrawnUnscaled() {
    QFETCH(int, number);
    QFETCH(int, leftWidth);
    QFETCH(int, rightWidth);
    Window window;
    TForm1& form = window.form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    form.state.mini = number;
    form.state.maxi = number;
    form.proposer();
    QCOMPARE(form.state.nombre, number);
    form.Panel3->layout()->activate();
    QCoreApplication::sendPostedEvents();
    // Grabbed after the layout has settled. The boxes are children of Panel3, so their geometry
    // indexes this image directly, which holds at a device pixel ratio of 1.
    const QImage panel = form.Panel3->grab().toImage();

    const std::pair<QLabel*, int> boxes[] = {{form.Image1, leftWidth}, {form.Image3, rightWidth}};
    for (const auto& [box, pictureWidth] : boxes) {
        QCOMPARE(box->isVisibleTo(&form), pictureWidth != 0);
        if (pictureWidth == 0)
            continue;
        QCOMPARE(box->size(), QSize(320, 320));
        const QRect place = box->geometry();
        // All columns are examined but only one row in seven, 46 of the 320. That is enough to
        // find a wrong width, since scaling would move the picture's right edge in every row.
        for (int y = place.top(); y <= place.bottom(); y += 7) {
            for (int x = place.left(); x <= place.right(); ++x) {
                // For 47 the left box covers x from 5 to 324 and its picture is 220 wide: 5 to 224
                // must differ from the panel's colour and 225 to 324 must equal it.
                const bool inPicture = x < place.left() + pictureWidth;
                const bool panelColour = panel.pixelColor(x, y) == kPanel3Colour;
                QVERIFY2(panelColour != inPicture,
                         qPrintable(QString("at (%1, %2) of the panel").arg(x).arg(y)));
            }
        }
    }
}

// Typed characters are judged one at a time: a refused one is dropped and the rest goes on.
// "123\b\b9" goes from 123 to 1 and then to 19, which shows that a full field still obeys
// Backspace.
void TestWindow::answerFieldTyped_data() {
    QTest::addColumn<QString>("typed"); // "\b" is Backspace
    QTest::addColumn<QString>("expected");
    QTest::newRow("digits") << "42"
                            << "42";
    QTest::newRow("letters") << "a1b2C"
                             << "12";
    QTest::newRow("blanks") << " 1 2 "
                            << "12";
    QTest::newRow("signs and points") << "-1.5+"
                                      << "15";
    QTest::newRow("a fourth digit") << "1234"
                                    << "123";
    QTest::newRow("backspace") << "12\b3"
                               << "13";
    QTest::newRow("backspace after the limit") << "123\b\b9"
                                               << "19";
    QTest::newRow("backspace on empty") << "\b7"
                                        << "7";
}

void TestWindow::answerFieldTyped() {
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    Window window;
    QLineEdit* field = window.form.Edit1;
    // The field starts disabled and holding "0". Disabled it would take no keys, and the "0" left
    // in place would use up one of the three positions.
    field->setEnabled(true);
    field->clear();
    QTest::keyClicks(field, typed);
    QCOMPARE(field->text(), expected);
}

// Unlike typing, a paste is accepted or refused as a whole: "12a" typed would leave 12, pasted it
// leaves the field empty. For too many digits, both cutting to three and refusing are allowed.
void TestWindow::answerFieldPasted_data() {
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QStringList>("accepted"); // any of these results is right
    QTest::newRow("digits") << "42" << QStringList{"42"};
    QTest::newRow("digits and a letter") << "12a" << QStringList{""};
    QTest::newRow("negative") << "-3" << QStringList{""};
    QTest::newRow("blank") << " 7" << QStringList{""};
    QTest::newRow("four digits") << "1234" << QStringList{"123", ""};
    QTest::newRow("accented") << "é" << QStringList{""};
}

void TestWindow::answerFieldPasted() {
    QFETCH(QString, pasted);
    QFETCH(QStringList, accepted);
    Window window;
    QLineEdit* field = window.form.Edit1;
    field->setEnabled(true);
    field->clear();
    QApplication::clipboard()->setText(pasted);
    // Several rows expect an empty field, which a clipboard that failed to take the text would
    // also produce. This check rules that out.
    QCOMPARE(QApplication::clipboard()->text(), pasted);
    field->paste();
    QVERIFY2(accepted.contains(field->text()), qPrintable(field->text()));
}

// The last column is the number of clicks the key must cause on commence. It is 1, not 2, when
// commence itself has the focus, where the button's own handling and the window's could both
// answer the key.
void TestWindow::defaultButton_data() {
    QTest::addColumn<QString>("focus"); // Edit1, commence, or a control that leaves Enter alone
    QTest::addColumn<QString>("fieldText");
    QTest::addColumn<bool>("commenceShown");
    QTest::addColumn<bool>("commenceEnabled");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("clicks");

    QTest::newRow("other control, Return") << "other"
                                           << "" << true << true << int(Qt::Key_Return) << 1;
    QTest::newRow("other control, keypad Enter") << "other"
                                                 << "" << true << true << int(Qt::Key_Enter) << 1;
    QTest::newRow("Edit1 empty") << "Edit1"
                                 << "" << true << true << int(Qt::Key_Return) << 1;
    QTest::newRow("Edit1 with text") << "Edit1"
                                     << "5" << true << true << int(Qt::Key_Return) << 1;
    QTest::newRow("commence itself, once") << "commence"
                                           << "" << true << true << int(Qt::Key_Return) << 1;
    QTest::newRow("commence hidden") << "other"
                                     << "" << false << true << int(Qt::Key_Return) << 0;
    QTest::newRow("commence disabled") << "other"
                                       << "" << true << false << int(Qt::Key_Return) << 0;
}

void TestWindow::defaultButton() {
    QFETCH(QString, focus);
    QFETCH(QString, fieldText);
    QFETCH(bool, commenceShown);
    QFETCH(bool, commenceEnabled);
    QFETCH(int, key);
    QFETCH(int, clicks);

    Window window;
    TForm1& form = window.form;
    // A single-line field that, like most controls, leaves Enter to the window.
    auto* other = new QLineEdit(form.centralWidget());
    other->setGeometry(20, 600, 100, 30);
    showActive(window.form);

    // This has to come before the row's settings: jouer() brings up commence and prepares the
    // answer field, and would undo a visibility or text set earlier.
    form.jouer(); // the exercise screen with "Commencer"
    QVERIFY(form.commence->isVisible());
    form.Edit1->setText(fieldText);
    form.commence->setVisible(commenceShown);
    form.commence->setEnabled(commenceEnabled);

    QWidget* target = focus == u"Edit1"      ? static_cast<QWidget*>(form.Edit1)
                      : focus == u"commence" ? static_cast<QWidget*>(form.commence)
                                             : other;
    target->setFocus();
    // Focus depends on the window being active, which may take a few turns of the event loop, so
    // it is awaited rather than read at once.
    QTRY_VERIFY(target->hasFocus());

    // Connected after the preparation, so the count holds just the clicks caused by the key below.
    QSignalSpy spy(form.commence, &QPushButton::clicked);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QCOMPARE(spy.count(), clicks);
    // Enter in the answer field does not validate before "Commencer" either.
    QCOMPARE(form.state.score, 0);
    QVERIFY(!form.Timer3->isActive());
}

void TestWindow::enterStartsPreparedSeries_data() {
    QTest::addColumn<QString>("command"); // the way to the "Commencer" screen
    QTest::newRow("JOUER") << "JOUER";
    QTest::newRow("Continuer") << "Continuer";
    QTest::newRow("Niveau précédent") << "Niveau précédent";
}

// A pupil who keeps to the keyboard: Enter on any "Commencer" screen starts the series, wherever
// the screen change left the focus, and during the series Enter validates the answer.
void TestWindow::enterStartsPreparedSeries() {
    QFETCH(QString, command);
    Window window;
    TForm1& form = window.form;
    // The file has to be there before the name is entered, because changing the chooser's text is
    // what loads the pupil.
    writeBytes(window.folder.dataFile("Lou"), registered(2));
    showActive(form);
    form.ComboBox1->setEditText(QStringLiteral("Lou"));
    form.BitBtn1->click();
    if (command != u"JOUER") {
        // The other two commands start from a series under way, so the first one is begun with the
        // mouse; the keyboard is tested on the series prepared after it.
        form.commence->click();
        MessageBoxCloser dialogs;
        if (command == u"Continuer") {
            clockTo(form);
            QVERIFY(form.Fini->isVisible());
            form.BitBtn2->click();
        } else {
            form.MenuItem5->trigger();
        }
        // The end of a series brings up one message, the menu command none. The count catches a
        // missing message as well as an unexpected one.
        QCOMPARE(dialogs.texts.size(), command == u"Continuer" ? 1 : 0);
        // The end message closed, the window is the active one again.
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
    }
    QVERIFY(form.commence->isVisible());
    QVERIFY(form.Edit1->isEnabled());
    QVERIFY(!form.Timer2->isActive());

    // Hiding the button or panel that had the focus can leave no widget focused. The key then goes
    // to the form, where a real key press in the active window would arrive.
    const auto pressEnter = [&form] {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &form, Qt::Key_Return);
    };
    pressEnter();
    QVERIFY(!form.commence->isVisible());
    QVERIFY(form.Timer2->isActive());
    // The number drawn is random, so its range is all that can be stated beforehand. The test
    // reads it from the state to type the right answer below, which is what makes the score
    // exactly 1.
    QVERIFY(form.state.nombre >= form.state.mini && form.state.nombre <= form.state.maxi);
    QVERIFY(form.Edit1->hasFocus());

    QTest::keyClicks(form.Edit1, QString::number(form.state.nombre));
    pressEnter();
    QCOMPARE(form.state.score, 1);
    QVERIFY(form.Timer3->isActive());
}

// The second line of the file stands where a number is expected and holds markup instead. The
// message quotes it, and must show the tags as characters: taken as rich text it would display a
// bold x.
void TestWindow::unreadableFileShownAsPlainText() {
    Window window;
    TForm1& form = window.form;
    writeBytes(window.folder.dataFile("Zoé"), "Niveau atteint\n<b>x</b>\nTes résultats :\n");
    writeBytes(window.folder.dataFile("Bob"), registered(4));

    {
        // The block ends this closer's life before the second one is created, so each counts the
        // boxes of its own step alone.
        MessageBoxCloser dialogs;
        form.ComboBox1->setEditText(QStringLiteral("Zoé"));
        QCOMPARE(dialogs.seen.size(), 1);
        const MessageBoxCloser::Seen& seen = dialogs.seen.first();
        QCOMPARE(seen.title, QStringLiteral("constellation"));
        QCOMPARE(seen.text, QStringLiteral("\"<b>x</b>\" is an invalid integer"));
        QCOMPARE(seen.boxFormat, Qt::PlainText);
        QCOMPARE(seen.labelFormat, Qt::PlainText);
    }
    // The load stopped where it failed.
    QCOMPARE(form.state.joueur, QStringLiteral("Zoé"));
    QCOMPARE(form.ListBox1->count(), 0);
    QVERIFY(!form.BitBtn1->isEnabled());
    QCOMPARE(form.state.niveau, 1);

    // And the pupil goes on: another name loads.
    MessageBoxCloser dialogs;
    form.ComboBox1->setEditText(QStringLiteral("Bob"));
    QCOMPARE(dialogs.seen.size(), 0);
    // The level and the history come from the second file alone, so nothing of the failed load may
    // linger in the state or the list.
    QCOMPARE(form.state.niveau, 4);
    QCOMPARE(form.ListBox1->count(), 3);
    QVERIFY(form.BitBtn1->isEnabled());
}

void TestWindow::failedRecordReportedAndProgramGoesOn() {
    Window window;
    TForm1& form = window.form;
    const QString name = QStringLiteral("Lou");
    writeBytes(window.folder.dataFile(name), registered(3));
    form.ComboBox1->setEditText(name);
    QVERIFY(form.BitBtn1->isEnabled());
    form.BitBtn1->click();
    form.commence->click();
    // Set directly instead of answering five questions; the figure reappears in the last line of
    // the recorded file.
    form.state.score = 5;

    // Removes the parent of the data folder with everything in it, the pupil's file included, so
    // the next attempt to record has no place to write.
    QVERIFY(QDir(window.folder.path() + "/Eleves").removeRecursively());
    {
        MessageBoxCloser dialogs;
        form.MenuItem5->trigger(); // "Niveau précédent" records the series first
        QCOMPARE(dialogs.seen.size(), 1);
        QCOMPARE(dialogs.seen.first().text, unrecorded(name, kFileNotFound));
        QCOMPARE(dialogs.seen.first().boxFormat, Qt::PlainText);
    }
    // The command stopped at the failed record: no new series was prepared.
    QVERIFY(!form.commence->isVisibleTo(&form));
    // The series is no longer marked as in play, yet the retry below must still write its 5
    // points: a failed record may not cost the pupil the score.
    QCOMPARE(form.state.enjeu, false);

    // Once the folder is back the same command records.
    window.folder.makeDataFolder();
    MessageBoxCloser dialogs;
    form.MenuItem5->trigger();
    QCOMPARE(dialogs.seen.size(), 0);
    // The pupil's old file went with the folder, so this content comes from the retry. The last
    // line must end the file, without a line break after it.
    const QByteArray recorded = fileBytes(window.folder.dataFile(name));
    QVERIFY2(recorded.startsWith("Niveau atteint :\n") && recorded.endsWith(" : 5 points."),
             recorded.constData());
    QVERIFY(form.commence->isVisibleTo(&form));
}

// Supplies main() with a QApplication, which widgets require. The moc output is included below
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestWindow)
#include "tst_window.moc"
