// SPDX-License-Identifier: GPL-3.0-or-later
// Plays whole series on the real window and reports how long the series clock's
// hundred ticks take against their nominal length.
// Run under a display (Xvfb or offscreen): ./build/tools/bench_series

#include "levels.h"
#include "resultsfile.h"
#include "tform1.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

namespace {

// Sees each tick of a timer before its handler runs, so that the end-of-series
// message box, which the hundredth tick opens, is not counted.
class TickCounter : public QObject {
public:
    explicit TickCounter(QTimer* timer) { timer->installEventFilter(this); }
    int ticks = 0;
    double lastMs = 0;
    QElapsedTimer clock;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Timer) {
            ++ticks;
            lastMs = clock.nsecsElapsed() / 1e6;
        }
        return false;
    }
};

// Plays one series at the given level, answering right now and then as a pupil would,
// and returns the time from "Commencer" to the hundredth tick, in milliseconds.
double playSeries(TForm1& form, int level) {
    form.state.niveau = level;
    form.jouer();
    TickCounter counter(form.Timer2);
    QTimer pupil;
    QObject::connect(&pupil, &QTimer::timeout, [&] {
        if (form.Edit1->isEnabled()) {
            form.Edit1->setText(QString::number(form.state.nombre));
            form.verifier();
        }
    });
    QTimer closer; // the end-of-series message box
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->accept();
    });
    counter.clock.start();
    form.commenceClick();
    pupil.start(900);
    closer.start(50);
    while (counter.ticks < 100)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return counter.lastMs;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    QTemporaryDir folder;
    QDir::setCurrent(folder.path());
    QDir().mkpath(QStringLiteral("Eleves/KAZOU"));
    QFile pupil(QStringLiteral("Eleves/KAZOU/Bench"));
    if (!pupil.open(QIODevice::WriteOnly))
        return 1;
    pupil.write(newPlayerForm(QStringLiteral("1")));
    pupil.close();

    TForm1 form;
    form.show();
    form.ComboBox1->setEditText(QStringLiteral("Bench"));

    std::printf("series clock, 100 ticks:\n");
    for (const int level : {1, 2}) {
        const double nominal = 100.0 * levelRow(level)->periodMs;
        const double ms = playSeries(form, level);
        std::printf("  level %d: %.1f ms against %.0f ms (%+.3f%%)\n", level, ms, nominal,
                    (ms - nominal) / nominal * 100);
    }
    return 0;
}
