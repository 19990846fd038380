// SPDX-License-Identifier: GPL-3.0-or-later
// The guard that every handler of both programs runs under, and the boxes it shows.
#include "dialogs.h"
#include "errorguard.h"
#include "errors.h"
#include "messagebox.h"
#include "testsupport.h"

#include <stdexcept>

namespace {
const QString kUnreadable = QStringLiteral("Le fichier <b>Zoé</b> est illisible.");

// Raises what a handler may: the program's own error, a standard exception, or anything else.
void raise(const QString& thrown) {
    if (thrown == u"AppError")
        throw AppError(kUnreadable);
    if (thrown == u"std::exception")
        throw std::runtime_error("disque plein");
    if (thrown == u"int")
        throw 7;
}
} // namespace

class TestGuard : public QObject {
    Q_OBJECT

private slots:
    void errorShownAndHandlerLeft_data();
    void errorShownAndHandlerLeft();
    void boxesTitledWithTheProgram_data();
    void boxesTitledWithTheProgram();
};

void TestGuard::errorShownAndHandlerLeft_data() {
    QTest::addColumn<QString>("thrown");
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("nothing") << "nothing" << QStringList{};
    QTest::newRow("the program's error, read as plain text")
        << "AppError" << QStringList{kUnreadable};
    QTest::newRow("a standard exception") << "std::exception" << QStringList{"disque plein"};
    QTest::newRow("anything else") << "int" << QStringList{"Unexpected error"};
}

// The error ends the handler where it was raised; the box says it and the program goes on.
void TestGuard::errorShownAndHandlerLeft() {
    QFETCH(QString, thrown);
    QFETCH(QStringList, shown);
    MessageBoxCloser boxes;
    QWidget parent;
    bool ranWhole = false;
    runGuarded(&parent, [&] {
        raise(thrown);
        ranWhole = true;
    });
    QCOMPARE(ranWhole, shown.isEmpty());
    QCOMPARE(boxes.texts, shown);
    for (const MessageBoxCloser::Seen& seen : boxes.seen) {
        QCOMPARE(seen.boxFormat, Qt::PlainText);
        QCOMPARE(seen.labelFormat, Qt::PlainText);
    }

    // A program that words its errors itself gets the same error, and no box.
    MessageBoxCloser none;
    QStringList reported;
    runGuarded([&] { raise(thrown); },
               [&](const AppError& error) { reported.append(error.message()); });
    QCOMPARE(reported, shown);
    QVERIFY(none.texts.isEmpty());
}

void TestGuard::boxesTitledWithTheProgram_data() {
    QTest::addColumn<QString>("program");
    // Each executable's name, which neither program replaces.
    QTest::newRow("pupils' program") << "constellation";
    QTest::newRow("teachers' program") << "constellation-suivi";
}

void TestGuard::boxesTitledWithTheProgram() {
    QFETCH(QString, program);
    QCoreApplication::setApplicationName(program);
    MessageBoxCloser boxes;
    QWidget parent;
    runGuarded(&parent, [] { throw AppError(QStringLiteral("File not found")); });
    showMessage(&parent, kEnd);
    askCloseUnrecorded(&parent, Unrecorded::Results);
    QCOMPARE(boxes.texts, (QStringList{"File not found", kEnd, kCloseUnrecorded}));
    for (const MessageBoxCloser::Seen& seen : boxes.seen)
        QCOMPARE(seen.title, program);
}

QTEST_MAIN(TestGuard)
#include "tst_guard.moc"
