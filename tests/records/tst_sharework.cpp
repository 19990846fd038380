// SPDX-License-Identifier: GPL-3.0-or-later
// The file work on the share's thread: answered before run() returns when the share is quick,
// from the event loop when it is late, always in the order it was asked.

#include "errors.h"
#include "sharework.h"

#include <QtTest>
#include <atomic>
#include <memory>
#include <semaphore>

namespace {

using Gate = std::binary_semaphore;

// A job that waits until the test opens its gate, as a share that hangs.
std::function<void()> hangingUntil(const std::shared_ptr<Gate>& gate) {
    return [gate] { gate->acquire(); };
}

QString failureText(std::exception_ptr failure) {
    if (!failure)
        return QStringLiteral("none");
    try {
        std::rethrow_exception(failure);
    } catch (const AppError& error) {
        return error.message();
    }
}

} // namespace

class TestShareWork : public QObject {
    Q_OBJECT

private slots:
    void quickJobAnswersAtOnce_data();
    void quickJobAnswersAtOnce();
    void lateJobAnswersFromTheEventLoop();
    void answersKeepTheirOrder();
    void answerMayAskMore();
    void finishWaitsForEveryAnswer();
    void leavingWhileTheShareHangs();
};

void TestShareWork::quickJobAnswersAtOnce_data() {
    QTest::addColumn<bool>("fails");
    QTest::newRow("done") << false;
    QTest::newRow("failed") << true;
}

// On a share that answers, the job and its answer are over when run() returns, the failure
// with it.
void TestShareWork::quickJobAnswersAtOnce() {
    QFETCH(bool, fails);
    ShareWork share;
    share.patienceMs = 60 * 1000;
    int lateRuns = 0;
    share.lateRunner = [&](const std::function<void()>& done) {
        ++lateRuns;
        done();
    };
    QString told;
    const bool answered = share.run(
        [fails] {
            if (fails)
                throw AppError(QStringLiteral("disque plein"));
        },
        [&](std::exception_ptr failure) { told = failureText(failure); });
    QVERIFY(answered);
    QCOMPARE(told, fails ? QStringLiteral("disque plein") : QStringLiteral("none"));
    QVERIFY(share.idle());
    QCoreApplication::processEvents();
    QCOMPARE(lateRuns, 0);
}

// A share that does not answer within the patience: run() returns without the answer, which
// comes through the late runner once the share answers.
void TestShareWork::lateJobAnswersFromTheEventLoop() {
    ShareWork share;
    share.patienceMs = 20;
    int lateRuns = 0;
    share.lateRunner = [&](const std::function<void()>& done) {
        ++lateRuns;
        done();
    };
    const auto gate = std::make_shared<Gate>(0);
    bool answered = false;
    QVERIFY(!share.run(hangingUntil(gate), [&](std::exception_ptr) { answered = true; }));
    QVERIFY(!share.idle());
    QCoreApplication::processEvents();
    QVERIFY(!answered);

    gate->release();
    QTRY_VERIFY(answered);
    QCOMPARE(lateRuns, 1);
    QVERIFY(share.idle());
}

// Jobs asked behind a late one wait for it, and every answer comes in the order asked.
void TestShareWork::answersKeepTheirOrder() {
    ShareWork share;
    share.patienceMs = 20;
    const auto gate = std::make_shared<Gate>(0);
    QStringList order;
    const auto answer = [&](const QString& name) {
        return [&order, name](std::exception_ptr) { order.append(name); };
    };
    QStringList worked;
    std::mutex workedMutex;
    const auto work = [&](const QString& name) {
        return [&, name] {
            const std::lock_guard lock(workedMutex);
            worked.append(name);
        };
    };
    QVERIFY(!share.run(hangingUntil(gate), answer(QStringLiteral("hang"))));
    QVERIFY(!share.run(work(QStringLiteral("save")), answer(QStringLiteral("save"))));
    QVERIFY(!share.run(work(QStringLiteral("release")), answer(QStringLiteral("release"))));
    QCOMPARE(order, QStringList());

    gate->release();
    QTRY_COMPARE(order, (QStringList{"hang", "save", "release"}));
    QCOMPARE(worked, (QStringList{"save", "release"}));
}

// An answer that asks for more work gets it answered in its turn, before run() returns.
void TestShareWork::answerMayAskMore() {
    ShareWork share;
    share.patienceMs = 60 * 1000;
    QStringList order;
    const bool answered = share.run({}, [&](std::exception_ptr) {
        order.append(QStringLiteral("first"));
        QVERIFY(share.run({}, [&](std::exception_ptr) { order.append(QStringLiteral("next")); }));
        order.append(QStringLiteral("first, after"));
    });
    QVERIFY(answered);
    QCOMPARE(order, (QStringList{"first", "next", "first, after"}));
}

// finish() waits for the late jobs and for what their answers ask, their answers run on the way.
void TestShareWork::finishWaitsForEveryAnswer() {
    ShareWork share;
    share.patienceMs = 20;
    const auto gate = std::make_shared<Gate>(0);
    QStringList order;
    QVERIFY(!share.run(hangingUntil(gate), [&](std::exception_ptr) {
        order.append(QStringLiteral("hang"));
        share.run({}, [&](std::exception_ptr) { order.append(QStringLiteral("asked then")); });
    }));
    QVERIFY(!share.finish(50));

    gate->release();
    QVERIFY(share.finish(10 * 1000));
    QCOMPARE(order, (QStringList{"hang", "asked then"}));
}

// The work's owner goes while the share hangs: it does not wait for ever, and the job that ends
// afterwards answers nobody.
void TestShareWork::leavingWhileTheShareHangs() {
    const auto gate = std::make_shared<Gate>(0);
    const auto ended = std::make_shared<std::atomic<bool>>(false);
    bool answered = false;
    {
        ShareWork share;
        share.patienceMs = 20;
        share.lastWaitMs = 20;
        QVERIFY(!share.run(
            [gate, ended] {
                gate->acquire();
                *ended = true;
            },
            [&](std::exception_ptr) { answered = true; }));
    }
    gate->release();
    QTRY_VERIFY(*ended);
    QCoreApplication::processEvents();
    QVERIFY(!answered);
}

QTEST_MAIN(TestShareWork)
#include "tst_sharework.moc"
