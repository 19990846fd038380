// SPDX-License-Identifier: GPL-3.0-or-later
// Long use: two hundred series in one process, driven through the window's handlers and
// signals as a pupil plays them, leave the memory flat and every series recorded.

#include "historylist.h"
#include "testsupport.h"
#include "tform1.h"

#include <QComboBox>
#include <QFrame>
#include <QtTest>

namespace {

constexpr int kSeries = 200;
constexpr int kMeasuredAfter = 10;
// Growth allowed between the two measures; a leak of one widget or picture per series, or of
// the history list's items on each reload, goes far beyond it.
constexpr qint64 kMarginKiB = 5 * 1024;

qint64 residentKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}

} // namespace

class TestLongUse : public QObject {
    Q_OBJECT

private slots:
    void twoHundredSeries();
};

// Each series: "Commencer", answers right and wrong with their pauses, the hundred ticks of the
// clock, the end-of-series message closed, and "Continuer".
void TestLongUse::twoHundredSeries() {
    MessageBoxCloser boxes;
    Classroom room;
    room.addPupil(QStringLiteral("Léa"));
    TForm1& form = room.openShown();
    form.ComboBox1->setEditText(QStringLiteral("Léa"));
    form.BitBtn1->click();

    qint64 early = 0;
    for (int series = 1; series <= kSeries; ++series) {
        QVERIFY(form.commence->isVisible());
        form.commence->click();
        for (int answer = 0; answer < 9; ++answer)
            answerAndWait(form, answer != 4);
        endSeries(form);
        QCOMPARE(boxes.texts.size(), series);
        QVERIFY(form.Fini->isVisible());
        form.BitBtn2->click();
        if (series == kMeasuredAfter)
            early = residentKiB();
    }
    const qint64 late = residentKiB();
    QVERIFY(early > 0 && late > 0);
    qInfo("resident size after %d series: %lld KiB; after %d: %lld KiB (%+lld KiB)", kMeasuredAfter,
          early, kSeries, late, late - early);

    QCOMPARE(boxes.texts, QStringList(kSeries, kEnd));
    const QList<QByteArray> lines = room.bytesOf(QStringLiteral("Léa")).split('\n');
    QCOMPARE(lines.size(), 3 + kSeries);
    QVERIFY(lines.mid(3).count("Niveau 1 : 8 points.") == kSeries);
    QCOMPARE(form.ListBox1->count(), 3 + kSeries);
    QVERIFY2(late - early <= kMarginKiB,
             qPrintable(QStringLiteral("grew by %1 KiB").arg(late - early)));
}

QTEST_MAIN(TestLongUse)
#include "tst_robust_longuse.moc"
