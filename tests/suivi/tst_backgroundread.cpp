// SPDX-License-Identifier: GPL-3.0-or-later
// The teachers' window's readings off the GUI thread: the result handed back on it, one reading
// at a time, and a reading whose owner goes told to stop and left behind, never waited for.

#include "backgroundread.h"

#include <QElapsedTimer>
#include <QSemaphore>
#include <QThread>
#include <QtTest>
#include <memory>

namespace {
// A reading held until released, as on a share that stopped answering; it tells when it ends
// and whether it was told to stop.
struct HeldReading {
    QSemaphore release;
    QSemaphore ended;
    std::atomic<bool> toldToStop = false;
};
} // namespace

class TestBackgroundRead : public QObject {
    Q_OBJECT

private slots:
    void resultOnTheGuiThread();
    void oneReadingAtATime();
    void ownerGoesWithoutWaiting();
};

void TestBackgroundRead::resultOnTheGuiThread() {
    QObject owner;
    auto* reader = new BackgroundRead(&owner);
    const auto readOn = std::make_shared<std::atomic<QThread*>>(nullptr);
    QThread* doneOn = nullptr;
    QString result;
    reader->start(
        [readOn](ReadProgress& progress) {
            *readOn = QThread::currentThread();
            progress.done = 2;
            return QStringLiteral("lu");
        },
        [&](const QString& read) {
            doneOn = QThread::currentThread();
            result = read;
            QVERIFY(!reader->running());
        });
    QVERIFY(reader->running());
    QTRY_COMPARE(result, u"lu"_qs);
    QVERIFY(*readOn != nullptr);
    QVERIFY(*readOn != QThread::currentThread());
    QCOMPARE(doneOn, QThread::currentThread());
    QVERIFY(reader->current() == nullptr);
}

// A start while a reading runs is no second reading; the next one runs once it is done.
void TestBackgroundRead::oneReadingAtATime() {
    QObject owner;
    auto* reader = new BackgroundRead(&owner);
    const auto held = std::make_shared<HeldReading>();
    QStringList done;
    reader->start(
        [held](ReadProgress&) {
            held->release.acquire();
            return 1;
        },
        [&](int) { done << u"première"_qs; });
    reader->start([](ReadProgress&) { return 2; }, [&](int) { done << u"deuxième"_qs; });
    held->release.release();
    QTRY_VERIFY(!reader->running());
    QCoreApplication::processEvents();
    QCOMPARE(done, QStringList{u"première"_qs});
    reader->start([](ReadProgress&) { return 3; }, [&](int) { done << u"troisième"_qs; });
    QTRY_VERIFY(!reader->running());
    QCOMPARE(done, (QStringList{u"première"_qs, u"troisième"_qs}));
}

void TestBackgroundRead::ownerGoesWithoutWaiting() {
    const auto held = std::make_shared<HeldReading>();
    bool done = false;
    QElapsedTimer going;
    {
        QObject owner;
        auto* reader = new BackgroundRead(&owner);
        reader->start(
            [held](ReadProgress& progress) {
                held->release.acquire();
                held->toldToStop = progress.stop.load();
                held->ended.release();
                return 0;
            },
            [&](int) { done = true; });
        going.start();
    }
    // Far less than any wait for the share: the owner did not wait at all.
    QVERIFY2(going.elapsed() < 100, qPrintable(QString::number(going.elapsed())));
    held->release.release();
    QVERIFY(held->ended.tryAcquire(1, 5000));
    QVERIFY(held->toldToStop);
    QCoreApplication::processEvents();
    QVERIFY(!done);
}

QTEST_GUILESS_MAIN(TestBackgroundRead)
#include "tst_backgroundread.moc"
