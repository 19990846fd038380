// SPDX-License-Identifier: GPL-3.0-or-later
// What a pupil waits for once the window is up, measured in the program's own process on
// the real window: showing a question and painting it, a right answer's repaint, and the
// data folder's and the results file's handlers as the class and the history grow.
//
// Every figure includes what the handler leaves for the event loop to do at once: the posted
// events (layouts, painting, sending the window to the X server) and, for the lists, the
// zero-time timer from which a list view lays its items out. A question and an answer are
// timed with the series clock on, and without running timers, so that the clock never ticks.
//
// Run under a display (scripts/bench.sh runs it on its own Xvfb), in a folder on the disk
// the program would write to: bench_handlers [repetitions]

#include "historylist.h"
#include "resultsfile.h"
#include "summaryline.h"
#include "tform1.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

constexpr double kLimitMs = 100; // a tenth of a second

struct Stats {
    double median = 0;
    double max = 0;
};

Stats statsOf(std::vector<double> values) {
    std::ranges::sort(values);
    return {values[values.size() / 2], values.back()};
}

// What the event loop does next without waiting: the posted events (layouts, then painting
// the window and sending it to the X server) and, with timers, the views' delayed layouts.
// The exercise's own timers are stopped or far from due whenever timers run.
void settle(bool withTimers) {
    QCoreApplication::sendPostedEvents();
    if (!withTimers)
        return;
    // A view lays its items out from a zero-time timer, and then asks to be painted.
    for (int pass = 0; pass < 3; ++pass)
        QCoreApplication::processEvents();
}

Stats timed(int repetitions, bool withTimers, const std::function<void()>& before,
            const std::function<void()>& work) {
    std::vector<double> times;
    for (int i = 0; i < repetitions; ++i) {
        before();
        settle(withTimers);
        QElapsedTimer clock;
        clock.start();
        work();
        settle(withTimers);
        times.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    return statsOf(times);
}

// A window that is not yet on the screen paints nothing: wait until the X server shows it.
void showOnScreen(TForm1& form) {
    form.show();
    QElapsedTimer clock;
    clock.start();
    while (!form.windowHandle()->isExposed()) {
        if (clock.elapsed() > 10000) {
            std::fprintf(stderr, "the window was never shown\n");
            std::exit(1);
        }
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    }
    settle(true);
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QString kFolder = QStringLiteral("Eleves/KAZOU/");

// A class of the given size, names of mixed case so that the caseless sort has work to do.
void makeClass(int pupils) {
    QDir(kFolder).removeRecursively();
    QDir().mkpath(kFolder);
    const char* const first[] = {"anne", "Bruno", "chloe", "David", "emma", "Farid",  "Gaelle",
                                 "hugo", "Ines",  "jules", "Karim", "lea",  "Marius", "nora"};
    for (int i = 0; i < pupils; ++i) {
        const QString name =
            QString::fromLatin1(first[i % std::size(first)]) + QString::number((i * 7919) % pupils);
        writeFile(kFolder + name, newPlayerForm(QStringLiteral("1")));
    }
}

// A history of the given number of lines, in the form a recording writes, with now and then
// a line of an older program that is not UTF-8: it must come back unchanged.
QByteArray history(int lines) {
    QByteArray bytes = "Niveau atteint :\n7\nTes r\xc3\xa9sultats :";
    for (int i = 0; i < lines; ++i) {
        if (i % 1000 == 999)
            bytes += "\nNiveau 6 : 12 points (\xe9t\xe9).";
        else
            bytes += "\nNiveau " + QByteArray::number(1 + i % 12) + " : " +
                     QByteArray::number(i % 40) + " points.";
    }
    return bytes;
}

void printRow(const char* what, int size, const char* unit, const Stats& stats,
              const Stats& smaller, int smallerSize) {
    char label[64];
    std::snprintf(label, sizeof label, "%s, %d %s", what, size, unit);
    std::printf("  %-34s median %8.2f ms   max %8.2f ms   %5.2f us each", label, stats.median,
                stats.max, stats.median * 1000 / size);
    if (smallerSize > 0)
        std::printf("   x%.1f for x%d", stats.median / smaller.median, size / smallerSize);
    std::printf("%s\n", stats.median > kLimitMs ? "   OVER 100 ms" : "");
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 500;

    // On the disk the program would write to, not in memory.
    QTemporaryDir work(QDir::currentPath() + QStringLiteral("/bench-handlers-XXXXXX"));
    if (!work.isValid() || !QDir::setCurrent(work.path()))
        return 1;
    makeClass(1);

    {
        TForm1 form;
        showOnScreen(form);
        // A registered pupil, whose answers are journalled as in class.
        writeFile(kFolder + QStringLiteral("Bench"), newPlayerForm(QStringLiteral("1")));
        form.ComboBox1->setEditText(QStringLiteral("Bench"));
        // The widest range: both pictures on most questions. The first showing of each
        // picture decodes it; later ones find it in the pixmap cache.
        form.state.niveau = 11;
        form.jouer();
        form.commenceClick();
        settle(false);
        // The series clock must stay on for an answer to count: its timer is never let run.
        const Stats question = timed(
            repetitions, false, [] {}, [&] { form.proposer(); });
        const Stats answer = timed(
            repetitions, false,
            [&] {
                form.proposer();
                form.Edit1->setText(QString::number(form.state.nombre));
            },
            [&] { form.verifier(); });
        std::printf("Questions and answers, %d repetitions at level 11\n", repetitions);
        std::printf("  %-34s median %8.3f ms   max %8.3f ms   (the first showing of a "
                    "picture decodes it)\n",
                    "question shown and painted", question.median, question.max);
        std::printf("  %-34s median %8.3f ms   max %8.3f ms\n", "right answer, gauge repainted",
                    answer.median, answer.max);
    }

    const int scaleRepetitions = 9;
    std::printf("Growth, %d repetitions at each size (limit %.0f ms; linear: x10 for x10)\n",
                scaleRepetitions, kLimitMs);
    std::printf("  chargeinfos: choosing the pupil after another; enregistrer: a series recorded, "
                "the file written and read back\n");
    Stats previous;
    int previousSize = 0;
    for (const int pupils : {1000, 10000}) {
        makeClass(pupils);
        TForm1 form;
        showOnScreen(form);
        const Stats listing = timed(
            scaleRepetitions, true, [] {}, [&] { form.Toutdebut(); });
        printRow("Toutdebut", pupils, "pupils", listing, previous, previousSize);
        previous = listing;
        previousSize = pupils;
    }

    makeClass(1);
    const QString other = QStringLiteral("Autre");
    writeFile(kFolder + other, newPlayerForm(QStringLiteral("1")));
    const QString name = QStringLiteral("Bench");
    const QString path = kFolder + name;
    const QString result = summaryLine(7, 5);
    Stats loadBefore, recordBefore;
    int linesBefore = 0;
    bool sameBytes = true;
    for (const int lines : {1000, 10000, 100000}) {
        const QByteArray file = history(lines);
        writeFile(path, file);
        TForm1 form;
        showOnScreen(form);
        form.ComboBox1->setEditText(name);
        settle(true);
        // Choosing this pupil after another one, as the chooser does.
        const Stats load = timed(
            scaleRepetitions, true, [&] { form.ComboBox1->setEditText(other); },
            [&] { form.ComboBox1->setEditText(name); });
        const Stats record = timed(
            scaleRepetitions, true,
            [&] {
                writeFile(path, file);
                form.chargeinfos();
                form.state.score = 5;
                form.state.enjeu = false;
            },
            [&] { form.enregistrer(name, result); });
        sameBytes = sameBytes && readFile(path) == file + '\n' + result.toUtf8() &&
                    form.ListBox1->count() == lines + 4;
        printRow("chargeinfos", lines, "lines", load, loadBefore, linesBefore);
        printRow("enregistrer", lines, "lines", record, recordBefore, linesBefore);
        loadBefore = load;
        recordBefore = record;
        linesBefore = lines;
    }
    std::printf("  file rewritten byte for byte, new line appended: %s\n",
                sameBytes ? "yes" : "NO");
    return sameBytes ? 0 : 1;
}
