// Plays whole series on the real window and reports how long the series clock's
// hundred ticks take against their nominal length, and what showing a question costs.
// Run under a display (Xvfb or offscreen): ./build/tools/bench_series

#include "app/tform1.h"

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
#include <algorithm>
#include <cstdio>
#include <vector>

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

double median(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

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

std::vector<double> proposerTimes(TForm1& form, int count) {
    std::vector<double> times;
    for (int i = 0; i < count; ++i) {
        QElapsedTimer clock;
        clock.start();
        form.proposer();
        form.repaint(); // the pictures shown, not only chosen
        times.push_back(clock.nsecsElapsed() / 1e3);
    }
    return times;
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
    pupil.write("Niveau atteint\n1\nTes r\xc3\xa9sultats :\n");
    pupil.close();

    TForm1 form;
    form.show();
    form.ComboBox1->setEditText(QStringLiteral("Bench"));

    std::printf("series clock, 100 ticks:\n");
    for (const auto& [level, nominal] : {std::pair{1, 70000.0}, std::pair{2, 80000.0}}) {
        const double ms = playSeries(form, level);
        std::printf("  level %d: %.1f ms against %.0f ms (%+.3f%%)\n", level, ms, nominal,
                    (ms - nominal) / nominal * 100);
    }

    form.state.niveau = 11; // the widest range: both pictures on most questions
    form.jouer();
    form.commenceClick();
    const auto times = proposerTimes(form, 500);
    std::printf("proposer with its pictures shown, 500 questions: median %.1f us, max %.1f us\n",
                median(times), *std::ranges::max_element(times));
    return 0;
}
