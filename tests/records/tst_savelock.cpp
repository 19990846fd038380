// SPDX-License-Identifier: GPL-3.0-or-later
// The pupil's save lock: whatever a stopped save or a stranger left in its place is taken over and
// the series lands; a lock held by a save under way, or one that cannot be taken over, is told in
// a bounded time with the series kept.

#include "datafiles.h"
#include "errorof.h"
#include "errors.h"
#include "resultsfile.h"
#include "resultsmerge.h"
#include "savelock.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString kPupil = QStringLiteral("Zoé");
const QByteArray kBefore = recorded(2, {"Niveau 1 : 25 points."});
const QByteArray kAfter = recorded(2, {"Niveau 1 : 25 points.", "Niveau 2 : 12 points."});

// What is in the lock's place, as it was found there.
enum class Left {
    StoppedSave,
    StoppedSaveWithStrangersFile,
    StoppedSaveWithStrangersFolder,
    StoppedSaveDatedADayAhead,
    EmptyFolder,
    FolderWithStrangersFile,
    File,
    Fifo,
    LinkToAFolder,
    DanglingLink,
};

// The lock's place for the pupil's file, found as a save leaves it: the one folder of that form.
QString lockPlace(const QString& path) {
    const QDir folder = QFileInfo(path).dir();
    const QStringList before = entriesOf(folder.path());
    const SaveLock probe(path);
    QStringList made = entriesOf(folder.path());
    for (const QString& name : before)
        made.removeOne(name);
    return made.size() == 1 ? folder.filePath(made.first()) : QString();
}

// Sets what is at `path`, and not what a link leads to, `secs` away from now.
void age(const QString& path, qint64 secs) {
    const timespec now{static_cast<time_t>(QDateTime::currentSecsSinceEpoch() + secs), 0};
    const timespec times[2] = {now, now};
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW),
             0);
}

// A lock taken by a save that was then stopped: its holder's folder inside, `secs` old.
void leaveStoppedSave(const QString& path, qint64 secs) {
    const QString place = lockPlace(path);
    QVERIFY(!place.isEmpty());
    QVERIFY(QDir().mkpath(place + QStringLiteral("/00c0ffee00c0ffee")));
    age(place + QStringLiteral("/00c0ffee00c0ffee"), secs);
    age(place, secs);
}

void leave(const QString& path, Left left) {
    const QString place = lockPlace(path);
    QVERIFY(!place.isEmpty());
    switch (left) {
    case Left::StoppedSave:
        return leaveStoppedSave(path, -10);
    case Left::StoppedSaveWithStrangersFile:
        leaveStoppedSave(path, -10);
        writeBytes(place + QStringLiteral("/.DS_Store"), "Bud1");
        return age(place, -10);
    case Left::StoppedSaveWithStrangersFolder:
        leaveStoppedSave(path, -10);
        QVERIFY(QDir().mkpath(place + QStringLiteral("/Nouveau dossier")));
        writeBytes(place + QStringLiteral("/Nouveau dossier/dessin.png"), "PNG");
        return age(place, -10);
    case Left::StoppedSaveDatedADayAhead:
        return leaveStoppedSave(path, 24 * 3600);
    case Left::EmptyFolder:
        QVERIFY(QDir().mkdir(place));
        return age(place, -10);
    case Left::FolderWithStrangersFile:
        QVERIFY(QDir().mkdir(place));
        writeBytes(place + QStringLiteral("/.DS_Store"), "Bud1");
        return age(place, -10);
    case Left::File:
        writeBytes(place, "texte");
        return age(place, -10);
    case Left::Fifo:
        QCOMPARE(::mkfifo(QFile::encodeName(place).constData(), 0644), 0);
        return age(place, -10);
    case Left::LinkToAFolder:
        QVERIFY(QDir().mkdir(place + QStringLiteral("-cible")));
        QVERIFY(QFile::link(place + QStringLiteral("-cible"), place));
        return age(place, -10);
    case Left::DanglingLink:
        QVERIFY(QFile::link(place + QStringLiteral("-nulle-part"), place));
        return age(place, -10);
    }
}

QString saveOf(const QString& path) {
    return errorOf([&] {
        EarlierSave none;
        saveMerged(path, splitLines(kBefore), kAfter, none);
    });
}

} // namespace

class TestSaveLock : public QObject {
    Q_OBJECT

private slots:
    void staleLockTakenOver_data();
    void staleLockTakenOver();
    void heldLockToldInBoundedTime();
    void foreignLockToldAsItIs();
    void leftLockFoldersAreTidied();
};

void TestSaveLock::staleLockTakenOver_data() {
    QTest::addColumn<Left>("left");
    QTest::addColumn<QStringList>("remaining"); // beside the pupil's file, after the save
    const QStringList none;
    QTest::newRow("stopped save") << Left::StoppedSave << none;
    QTest::newRow("stopped save, a .DS_Store in it") << Left::StoppedSaveWithStrangersFile << none;
    QTest::newRow("stopped save, a pupil's folder in it")
        << Left::StoppedSaveWithStrangersFolder << none;
    QTest::newRow("stopped save dated a day ahead") << Left::StoppedSaveDatedADayAhead << none;
    QTest::newRow("empty folder of an older program") << Left::EmptyFolder << none;
    QTest::newRow("folder with a .DS_Store only") << Left::FolderWithStrangersFile << none;
    QTest::newRow("a file") << Left::File << none;
    QTest::newRow("a FIFO") << Left::Fifo << none;
    // The link goes, not the folder it leads to.
    QTest::newRow("a link to a folder") << Left::LinkToAFolder << QStringList{"-cible"};
    QTest::newRow("a dangling link") << Left::DanglingLink << none;
}

void TestSaveLock::staleLockTakenOver() {
    QFETCH(Left, left);
    QFETCH(QStringList, remaining);
    const QTemporaryDir folder;
    const QString path = folder.filePath(kPupil);
    writeBytes(path, kBefore);
    const QString place = lockPlace(path);
    leave(path, left);

    QElapsedTimer clock;
    clock.start();
    QCOMPARE(saveOf(path), QStringLiteral("<no error>"));
    QCOMPARE_LT(clock.elapsed(), 1000);
    QCOMPARE(fileBytes(path), kAfter);
    QStringList expected;
    for (const QString& suffix : remaining)
        expected.append(QFileInfo(place).fileName() + suffix);
    QCOMPARE(entriesOf(folder.path()), expected << kPupil);
}

// Another computer's save under way holds the lock: the save is refused in about two seconds,
// so that the other pupils' file work behind it goes on, with a message that says why.
void TestSaveLock::heldLockToldInBoundedTime() {
    const QTemporaryDir folder;
    const QString path = folder.filePath(kPupil);
    writeBytes(path, kBefore);
    const SaveLock other(path);

    QElapsedTimer clock;
    clock.start();
    QCOMPARE(saveOf(path), QStringLiteral("un autre enregistrement de Zoé est en cours."));
    QCOMPARE_GE(clock.elapsed(), 1500);
    QCOMPARE_LT(clock.elapsed(), 3000);
    QCOMPARE(fileBytes(path), kBefore);
    QCOMPARE(entriesOf(folder.path()).size(), 2); // the file and the other's lock
}

// A stopped save's lock made by another account, in a shared folder where each may remove only
// their own: it cannot be taken over, and the save says so at once.
void TestSaveLock::foreignLockToldAsItIs() {
    if (::geteuid() != 0)
        QSKIP("needs root to make a lock of another account");
    const passwd* nobody = ::getpwnam("nobody");
    if (nobody == nullptr)
        QSKIP("no user nobody");
    const QTemporaryDir folder;
    QCOMPARE(::chmod(QFile::encodeName(folder.path()).constData(), 01777), 0);
    const QString path = folder.filePath(kPupil);
    writeBytes(path, kBefore);
    QCOMPARE(::chown(QFile::encodeName(path).constData(), nobody->pw_uid, nobody->pw_gid), 0);
    const QString place = lockPlace(path);
    leave(path, Left::StoppedSaveWithStrangersFile);
    QCOMPARE(::chmod(QFile::encodeName(place).constData(), 0755), 0);

    // The save runs as nobody in a child; its message comes back through a pipe.
    int pipe[2];
    QCOMPARE(::pipe(pipe), 0);
    QElapsedTimer clock;
    clock.start();
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        if (::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0)
            ::_exit(2);
        const QByteArray message = saveOf(path).toUtf8();
        ::_exit(::write(pipe[1], message.constData(), message.size()) == message.size() ? 0 : 3);
    }
    ::close(pipe[1]);
    QByteArray message(4096, '\0');
    const ssize_t got = ::read(pipe[0], message.data(), message.size());
    ::close(pipe[0]);
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QCOMPARE(WEXITSTATUS(status), 0);
    message.truncate(std::max<ssize_t>(got, 0));

    QCOMPARE_LT(clock.elapsed(), 1000);
    QCOMPARE(QString::fromUtf8(message),
             QStringLiteral("le verrou d'enregistrement de Zoé, laissé par un autre compte, ne "
                            "peut pas être retiré (accès refusé) : supprimez le dossier « %1 ».")
                 .arg(place));
    QCOMPARE(fileBytes(path), kBefore);
    QCOMPARE(entriesOf(folder.path()), (QStringList{QFileInfo(place).fileName(), kPupil}));
}

// A save killed while it waited, or while it let its lock go, leaves the lock's folder under its
// own name: the next save's tidying removes it once it is a minute old, and no other folder.
void TestSaveLock::leftLockFoldersAreTidied() {
    const QTemporaryDir folder;
    const QString path = folder.filePath(kPupil);
    writeBytes(path, kBefore);
    const QString place = lockPlace(path);
    const QStringList left{place + QStringLiteral("-0123456789abcdef"),
                           place + QStringLiteral("-fedcba9876543210")};
    const QString young = place + QStringLiteral("-00000000000000aa");
    const QString other = place + QStringLiteral("-pas-un-jeton");
    for (const QString& name : left + QStringList{young, other}) {
        QVERIFY(QDir().mkpath(name + QStringLiteral("/0123456789abcdef")));
        age(name, name == young ? 0 : -120);
    }

    QCOMPARE(saveOf(path), QStringLiteral("<no error>"));
    QCOMPARE(entriesOf(folder.path()),
             (QStringList{QFileInfo(young).fileName(), QFileInfo(other).fileName(), kPupil}));
}

QTEST_GUILESS_MAIN(TestSaveLock)
#include "tst_savelock.moc"
