#pragma once

// Helpers shared by the robustness tests: driving the window through its signals; the small
// disk and the rows run without privileges come from testsupport.h.

#include "app/tform1.h"
#include "testsupport.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace robust {

using ::entriesOf;
using ::isRoot;
using ::SmallDisk;
using ::Unprivileged;

// One tick of a timer through its timeout signal, so that its handler runs under the window's
// guard as a real tick does; nothing waits for real time.
inline void tick(QTimer* timer) {
    QVERIFY(QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection));
}

// An answer typed and validated with "Valider", then the pause up to the next question.
inline void answer(TForm1& form, bool right) {
    const int number = form.state.nombre;
    form.Edit1->setText(QString::number(right ? number : number % 99 + 1));
    form.BitBtn5->click();
    for (int i = 0; i < 5; ++i)
        tick(form.Timer3);
}

// The series clock up to its hundredth tick, which ends the series.
inline void endSeries(TForm1& form) {
    while (form.state.nbquestions < 100 && !QTest::currentTestFailed())
        tick(form.Timer2);
}

} // namespace robust
