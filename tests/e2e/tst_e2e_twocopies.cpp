// SPDX-License-Identifier: GPL-3.0-or-later
// Two copies of the real program, each on its own X server, on one shared folder, as two
// computers of a class: the pupil chosen on the first is refused on the second, in a message,
// until the first lets go; then the second takes the pupil.

#include "datafiles.h"
#include "facts.h"
#include "places.h"
#include "screen.h"
#include "session.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>
#include <memory>

using namespace places;

namespace {
const QString kPupil = QStringLiteral("Paul");
// The program's message boxes bear its name.
const QString kMessageBox = QStringLiteral("^constellation$");
const QString kStartTitle = QStringLiteral("^Identifier une quantit");
} // namespace

class TestTwoCopies : public QObject {
    Q_OBJECT

private slots:
    void onePupilOnOneComputerAtATime();

private:
    void waitForTitle(const Session& session, const QString& title) const {
        waitFor([&] { return session.title(session.mainWindow()) == title; }, 5000, title);
    }
    QString presenceFile(const Session& session) const {
        return presenceFileIn(session.folder(), kPupil);
    }
};

void TestTwoCopies::onePupilOnOneComputerAtATime() {
    Session first;
    Session second;
    second.shareFolderOf(first);
    QVERIFY(QDir().mkpath(dataFolderIn(first.folder())));
    writeBytes(dataFolderIn(first.folder()) + u'/' + kPupil, registered(2));
    QByteArray held;
    QVERIFY_THROWS_NO_EXCEPTION([&] {
        first.start();
        second.start();

        first.focus(first.mainWindow());
        first.replaceText(kChooser, kPupil);
        waitForTitle(first, titleFor(kPupil, 2));
        held = fileBytes(presenceFile(first));

        second.focus(second.mainWindow());
        second.replaceText(kChooser, kPupil);
        QStringList boxes;
        waitFor([&] { return !(boxes = second.shownWindows(kMessageBox)).isEmpty(); }, 5000,
                QStringLiteral("the refusal"));
        second.focus(boxes.first());
        second.key(QStringLiteral("Return"));
        waitFor([&] { return second.shownWindows(kMessageBox).isEmpty(); }, 5000,
                QStringLiteral("the refusal to close"));
        expect(QRegularExpression(kStartTitle).match(second.title(second.mainWindow())).hasMatch(),
               QStringLiteral("the refused pupil was loaded"));
        expect(fileBytes(presenceFile(first)) == held,
               QStringLiteral("the refusal changed the presence file"));

        // The first computer lets go: the pupil is no longer chosen there.
        // The pointer is on the chooser already, which still has the keyboard.
        first.focus(first.mainWindow());
        first.key(QStringLiteral("ctrl+a"));
        first.type(QStringLiteral("x"));
        waitFor([&] { return !QFile::exists(presenceFile(first)); }, 5000,
                QStringLiteral("the presence file to go"));

        second.focus(second.mainWindow());
        second.key(QStringLiteral("ctrl+a"));
        second.type(kPupil);
        waitForTitle(second, titleFor(kPupil, 2));
    }());
    const QByteArray taken = fileBytes(presenceFile(first));
    QVERIFY(taken.endsWith('\n'));
    QVERIFY(taken != held);
    QVERIFY(second.shownWindows(kMessageBox).isEmpty());
}

QTEST_GUILESS_MAIN(TestTwoCopies)
#include "tst_e2e_twocopies.moc"
