// SPDX-License-Identifier: GPL-3.0-or-later
// A full disk at the end of a series, through the real program under Xvfb (root only: the data
// folder is a small tmpfs). The series is kept: once there is room, "Quitter" records it with the
// level played; while there is none, leaving asks first, Enter stays, and "Fermer sans
// enregistrer" ends the program with the file as it was.

#include "boxes.h"
#include "datafiles.h"
#include "places.h"
#include "screen.h"
#include "session.h"
#include "smalldisk.h"

#include <QDir>
#include <QFile>
#include <QtTest>
#include <memory>

using namespace places;

namespace {
const QString kPlayer = QStringLiteral("Lou");
// Enough right answers to pass level 1.
constexpr int kRightAnswers = 22;
// A level-1 series lasts 100 ticks of 700 ms.
constexpr int kSeriesMs = 70000;

// The program on a small disk that holds the pupil's file alone, the pupil chosen and a series
// started; `answers` right answers given.
class SmallDiskRun {
public:
    void open(int answers) {
        const QString data = dataFolderIn(session.folder());
        expect(QDir().mkpath(data), QStringLiteral("no data folder"));
        disk = std::make_unique<SmallDisk>(data);
        expect(disk->isMounted(), QStringLiteral("no tmpfs: ") + disk->why());
        QFile file(pupilFile());
        expect(file.open(QIODevice::WriteOnly) && file.write(kNewPlayer) == kNewPlayer.size(),
               QStringLiteral("cannot write the pupil's file"));
        file.close();
        pictures = playRightAnswers(session, kPlayer, answers);
    }
    QString pupilFile() const { return dataFolderIn(session.folder()) + u'/' + kPlayer; }
    QString filler() const {
        return dataFolderIn(session.folder()) + QStringLiteral("/remplissage");
    }
    void fillDisk() { SmallDisk::fill(filler()); }
    void makeRoom() { expect(QFile::remove(filler()), QStringLiteral("the filler stayed")); }

    // The program ends, then the disk goes, then the session's folder.
    ~SmallDiskRun() {
        session.stop();
        disk.reset();
    }

    Session session;
    std::unique_ptr<SmallDisk> disk;

private:
    QList<Picture> pictures;
};
} // namespace

class TestFullDisk : public QObject {
    Q_OBJECT

private slots:
    void init();
    void endOfSeriesOnAFullDisk();
    void leavingWithoutRecording();
};

void TestFullDisk::init() {
    if (!isRoot())
        QSKIP("mounting a small tmpfs needs root");
}

void TestFullDisk::endOfSeriesOnAFullDisk() {
    SmallDiskRun room;
    QVERIFY_THROWS_NO_EXCEPTION([&] {
        room.open(kRightAnswers);
        room.fillDisk();
        // The end of the series, then the error of its record.
        answerBox(room.session, waitForBox(room.session, kSeriesMs + 30000, "the end"), "Return");
        answerBox(room.session, waitForBox(room.session, 5000, "the error"), "Return");
    }());
    QCOMPARE(fileBytes(room.pupilFile()), kNewPlayer);

    // Still no room: "Quitter" shows the error, then asks; Enter stays.
    QVERIFY_THROWS_NO_EXCEPTION([&] {
        room.session.focus(room.session.mainWindow());
        room.session.click(kQuitterPanel);
        answerBox(room.session, waitForBox(room.session, 5000, "the error"), "Return");
        answerBox(room.session, waitForBox(room.session, 5000, "the question"), "Return");
    }());
    QVERIFY(!room.session.endsWithin(1000));
    QCOMPARE(fileBytes(room.pupilFile()), kNewPlayer);

    // Room again: "Quitter" records the series, at the level played, and ends the program.
    QVERIFY_THROWS_NO_EXCEPTION([&] {
        room.makeRoom();
        room.session.focus(room.session.mainWindow());
        // The pointer is still on the button: a move to it would never come.
        room.session.movePointer(kRest);
        room.session.click(kQuitterPanel);
    }());
    QVERIFY(room.session.endsWithin(5000));
    QCOMPARE(fileBytes(room.pupilFile()),
             recorded(2, {"Niveau 1 : " + QByteArray::number(kRightAnswers) + " points."}));
}

void TestFullDisk::leavingWithoutRecording() {
    SmallDiskRun room;
    QVERIFY_THROWS_NO_EXCEPTION([&] {
        room.open(2);
        room.fillDisk();
        // "Quitter" in the menu "Fichier", the first on the menu bar above the client area.
        const int menuBar = room.session.clientOrigin().y() - room.session.windowGeometry().y();
        room.session.click(QPoint(20, -menuBar / 2));
        for (int item = 0; item < 3; ++item)
            room.session.key(QStringLiteral("Down"));
        room.session.key(QStringLiteral("Return"));
        answerBox(room.session, waitForBox(room.session, 5000, "the error"), "Return");
        const QString question = waitForBox(room.session, 5000, "the question");
        room.session.focus(question);
        room.session.key(QStringLiteral("alt+f"));
    }());
    QVERIFY(room.session.endsWithin(5000));
    QCOMPARE(fileBytes(room.pupilFile()), kNewPlayer);
}

QTEST_GUILESS_MAIN(TestFullDisk)
#include "tst_e2e_fulldisk.moc"
