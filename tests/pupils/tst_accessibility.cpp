// SPDX-License-Identifier: GPL-3.0-or-later
// What assistive tools read of the window: the fields and the gauge by their role, the pictures
// by their kind and never their number, the logo described, the hidden list of folders not at
// all.
#include "gauge.h"
#include "keypad.h"
#include "scaledview.h"
#include "testsupport.h"
#include "tform1.h"

#include <QAccessible>
#include <QListWidget>
#include <QSet>
#include <functional>

namespace {
const QString kPlayer = QStringLiteral("Elio");

// Precondition: the object exists. Qt gives a null interface for a null object, and the result is
// used here at once.
QString nameOf(QObject* object) {
    return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name);
}

// Every name and value in the accessible tree below the interface.
QStringList textsBelow(QAccessibleInterface* node) {
    // The node's own name and value come first, then those of its children, depth first. Empty
    // strings are kept, so the list serves to ask whether a text occurs, not to count nodes.
    QStringList texts{node->text(QAccessible::Name), node->text(QAccessible::Value)};
    for (int i = 0; i < node->childCount(); ++i) {
        // Qt may answer null for a child index, so a child is tested before the walk goes down
        // into it.
        if (QAccessibleInterface* child = node->child(i))
            texts += textsBelow(child);
    }
    return texts;
}
} // namespace

// Each test opens a Classroom of its own, so a score, a draw or a full screen left by one row does
// not reach the next.
class TestAccessibility : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("constellation")); }
    void fieldsNamed_data();
    void fieldsNamed();
    void gaugeCarriesTheScore();
    void picturesNamedByKind_data();
    void picturesNamedByKind();
    void logoDescribed();
    void folderListNotExposed();
    void buttonsNamedOnceInTheTree_data();
    void buttonsNamedOnceInTheTree();
    void geometryAsDrawn_data();
    void geometryAsDrawn();
};

void TestAccessibility::fieldsNamed_data() {
    QTest::addColumn<QString>("component");
    QTest::addColumn<QString>("name");
    QTest::newRow("answer") << "Edit1"
                            << "Ta réponse";
    QTest::newRow("registration") << "Edit2"
                                  << "Nom du nouvel élève";
}

// The field is looked up by its object name, and what is compared is the name that Qt's
// accessibility layer gives out, not a property of the widget.
void TestAccessibility::fieldsNamed() {
    QFETCH(QString, component);
    QFETCH(QString, name);
    Classroom room;
    TForm1& form = room.open();
    QCOMPARE(nameOf(form.findChild<QWidget*>(component)), name);
}

void TestAccessibility::gaugeCarriesTheScore() {
    Classroom room;
    room.addPupil(kPlayer);
    TForm1& form = room.open();
    room.startSeries(kPlayer);
    // Both the state and the call get 7, so the values read below do not depend on which of the
    // two the gauge follows.
    form.state.score = 7;
    form.lescore(7);
    QAccessibleInterface* gauge = QAccessible::queryAccessibleInterface(form.gauge);
    QCOMPARE(gauge->text(QAccessible::Name), QStringLiteral("Score"));
    QCOMPARE(gauge->text(QAccessible::Value), QStringLiteral("7"));
    // QVERIFY leaves the test when the interface is null, which guards the line after it. The
    // value is read both as text and as a number, two separate ways for a tool to ask for it.
    QVERIFY(gauge->valueInterface() != nullptr);
    QCOMPARE(gauge->valueInterface()->currentValue().toInt(), 7);
}

void TestAccessibility::picturesNamedByKind_data() {
    QTest::addColumn<int>("seed");
    // One row for each seed, so that a failure names the draw that caused it.
    for (int seed = 1; seed <= 6; ++seed)
        QTest::newRow(qPrintable(QStringLiteral("draw %1").arg(seed))) << seed;
}

// Level 11 draws from 10 to 99: both kinds, on either side.
void TestAccessibility::picturesNamedByKind() {
    QFETCH(int, seed);
    Classroom room;
    room.addPupil(kPlayer, registered(11));
    TForm1& form = room.open();
    room.startSeries(kPlayer);
    // Seeded once the series has started, then drawn anew: the number under test comes from the
    // row's seed, not from an earlier draw.
    form.generator.seed(seed);
    form.proposer();
    const QString number = QString::number(form.state.nombre);
    for (QLabel* box : {form.Image1, form.Image3}) {
        // The window is not shown in this test, so isVisible() would be false for both boxes;
        // isVisibleTo() tells whether the box itself has been hidden.
        if (!box->isVisibleTo(&form))
            continue;
        const QString name = nameOf(box);
        const QString picture = box->property("picture").toString();
        // The kind is taken from the picture the box holds, not from its side: a "picture" ending
        // in "u" must be named "Les unités", another one "Les dizaines".
        QCOMPARE(name, picture.endsWith(u'u') ? QStringLiteral("Les unités")
                                              : QStringLiteral("Les dizaines"));
        QVERIFY(!name.contains(number));
    }
}

void TestAccessibility::logoDescribed() {
    Classroom room;
    TForm1& form = room.open();
    QAccessibleInterface* logo = QAccessible::queryAccessibleInterface(form.Image2);
    QVERIFY(logo->text(QAccessible::Name).contains(QStringLiteral("Constellation")));
    // "Constellation" has 13 characters: a description that merely repeated that word would be too
    // short to pass.
    QVERIFY(logo->text(QAccessible::Description).size() > 20);
}

void TestAccessibility::folderListNotExposed() {
    Classroom room;
    TForm1& form = room.openShown();
    // The list has entries, so the zero children read below mean that they are withheld, not that
    // there was nothing to show.
    QVERIFY(form.ListBox2->count() >= 2); // "." and ".."
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(form.ListBox2);
    QCOMPARE(list->childCount(), 0);
    const QStringList texts = textsBelow(QAccessible::queryAccessibleInterface(&form));
    QVERIFY(!texts.contains(QStringLiteral(".")));
    QVERIFY(!texts.contains(QStringLiteral("..")));
    // Proves that the walk does reach the window's fields; without it, an empty tree would pass
    // the two checks above.
    QVERIFY(texts.contains(QStringLiteral("Nom du nouvel élève")));
}

void TestAccessibility::buttonsNamedOnceInTheTree_data() {
    QTest::addColumn<bool>("fullScreen");
    QTest::newRow("in a window") << false;
    QTest::newRow("in full screen") << true;
}

// With the keypad shown, every button reached from the window once, by a name of its own: the
// window's "Valider" apart from the keypad's.
void TestAccessibility::buttonsNamedOnceInTheTree() {
    QFETCH(bool, fullScreen);
    Classroom room;
    TForm1& form = room.openShown();
    form.KeypadItem->setChecked(true);
    form.FullScreenItem->setChecked(fullScreen);
    // Lets the events posted by the two switches be handled before the tree is read.
    QCoreApplication::processEvents();
    QStringList buttons;
    // A std::function, captured by reference, because the lambda calls itself for the children.
    const std::function<void(QAccessibleInterface*)> collect = [&](QAccessibleInterface* node) {
        // Buttons in the tree but not on screen are left out: their names may repeat one that is
        // shown.
        if (node->role() == QAccessible::Button && !node->state().invisible)
            buttons.append(node->text(QAccessible::Name));
        for (int i = 0; i < node->childCount(); ++i) {
            if (QAccessibleInterface* child = node->child(i))
                collect(child);
        }
    };
    collect(QAccessible::queryAccessibleInterface(&form));
    const QStringList expected{"0",       "1",       "2",        "3",     "4",
                               "5",       "6",       "7",        "8",     "9",
                               "Effacer", "Valider", "Inscrire", "JOUER", "Valider la réponse"};
    for (const QString& name : expected)
        QCOMPARE(buttons.count(name), 1);
    // Also covers buttons outside the expected list: two of them sharing a name would make the set
    // smaller than the list.
    QCOMPARE(QSet<QString>(buttons.begin(), buttons.end()).size(), buttons.size());
    QCOMPARE(nameOf(form.BitBtn5), QStringLiteral("Valider la réponse"));
}

void TestAccessibility::geometryAsDrawn_data() {
    QTest::addColumn<bool>("fullScreen");
    QTest::newRow("in a window") << false;
    QTest::newRow("in full screen") << true;
}

// Assistive tools read each control's place and size as it is drawn: scaled in full screen, the
// window's "Valider" (141 x 51 at its own size) as the gauge; the keypad's keys a finger's size.
void TestAccessibility::geometryAsDrawn() {
    QFETCH(bool, fullScreen);
    Classroom room;
    TForm1& form = room.openShown();
    form.KeypadItem->setChecked(true);
    form.FullScreenItem->setChecked(fullScreen);
    QCoreApplication::processEvents();
    // Without a scaled view the window is drawn at its own size, hence 1.
    const double scale = form.scaledView != nullptr ? form.scaledView->scale() : 1.0;
    // The test's screen is 800 x 600: in full screen with the keypad the exercise is smaller.
    QCOMPARE(fullScreen, qAbs(scale - 1) > 0.1);
    const QRect valider = QAccessible::queryAccessibleInterface(form.BitBtn5)->rect();
    // Two pixels are allowed for rounding. At a scale of 0.8, for instance, 141 x 51 becomes 112.8
    // x 40.8, and widths of 111 to 114 with heights of 39 to 42 pass.
    QVERIFY2(
        qAbs(valider.width() - 141 * scale) <= 2 && qAbs(valider.height() - 51 * scale) <= 2,
        qPrintable(
            QStringLiteral("%1 x %2 at %3").arg(valider.width()).arg(valider.height()).arg(scale)));
    const QPoint drawnAt = form.BitBtn5->mapToGlobal(QPoint(0, 0));
    // The place has no tolerance: the corner told to the tools must be the very pixel that the
    // widget itself maps to.
    QCOMPARE(valider.topLeft(), drawnAt);
    const QRect gauge = QAccessible::queryAccessibleInterface(form.gauge)->rect();
    QVERIFY(qAbs(gauge.height() - 462 * scale) <= 2);
    auto* key = form.keypad->findChild<QWidget*>(QStringLiteral("Keypad 7"));
    const QRect keyRect = QAccessible::queryAccessibleInterface(key)->rect();
    // The bound of 48 is not multiplied by the scale: the keys must keep that size even where the
    // exercise is drawn smaller.
    QVERIFY(keyRect.width() >= 48 && keyRect.height() >= 48);
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
