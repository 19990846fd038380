// SPDX-License-Identifier: GPL-3.0-or-later
// The teachers' program on made-up classes of a school year each (300 series and 18,000
// journal lines per pupil): the first frame of 30 pupils, 1,000 pupils read behind the progress
// bar, --csv and --csv --quantites on 100 and 1,000 pupils against wc -l on the same files, the
// PDFs of --pdf: the parents' pages of 30 pupils and the class table of 200, and the class's grid
// of quantities of 1,000 pupils: opened, then over another period; the support groups and the
// week's page and the parents' pages of 1,000 pupils against wc -l, from the command line, and
// the groups and the week in the window.
//   QT_QPA_PLATFORM=offscreen ./build/tools/bench_suivi [PUPILS_OF_THE_LARGE_CLASS]
// Writes about 1.1 GB in a temporary folder for the class of 1,000, and 0.2 GB for that of 200.

#include "classfixture/classfixture.h"
#include "classwindow.h"
#include "groupsview.h"
#include "periodselector.h"
#include "quantitiesview.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <unistd.h>
#include <vector>

namespace {
constexpr int kRuns = 5;

double median(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

QString makeClass(const QTemporaryDir& dir, int pupils) {
    const QString folder = dir.filePath(QStringLiteral("classe-%1/Eleves").arg(pupils));
    ClassShape shape;
    shape.pupils = pupils;
    QElapsedTimer clock;
    clock.start();
    writeClassFolder(folder, shape);
    ::sync(); // the files on disk, so that no write-back runs behind the measures
    std::printf("  class of %d written in %.1f s\n", pupils, clock.elapsed() / 1000.0);
    return folder;
}

// Sees the first paint of a widget.
class PaintWatch : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        painted = painted || event->type() == QEvent::Paint;
        return false;
    }
};

// From the window's construction to the end of the table's first paint, in ms.
double firstFrame(const QString& folder) {
    QElapsedTimer clock;
    clock.start();
    ClassWindow window(folder);
    PaintWatch watch;
    window.table()->viewport()->installEventFilter(&watch);
    window.show();
    while (!watch.painted)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return clock.nsecsElapsed() / 1e6;
}

// Runs the event loop while busy; longest becomes the longest wait between two of its turns.
void waitWatching(const QElapsedTimer& clock, double& longest, const std::function<bool()>& busy) {
    double last = clock.nsecsElapsed() / 1e6;
    QTimer beat;
    beat.setInterval(5);
    QObject::connect(&beat, &QTimer::timeout, [&] {
        const double now = clock.nsecsElapsed() / 1e6;
        longest = std::max(longest, now - last);
        last = now;
    });
    beat.start();
    while (busy())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Reads a large class in the window; reports the time and the longest wait of the event loop.
void largeClassWindow(const QString& folder) {
    QElapsedTimer clock;
    clock.start();
    ClassWindow window(folder);
    window.show();
    const double constructed = clock.nsecsElapsed() / 1e6;
    double longest = 0;
    waitWatching(clock, longest, [&] { return window.loading(); });
    std::printf("  window: shown after %.0f ms, class read after %.0f ms, %d rows; "
                "longest wait of the event loop %.0f ms\n",
                constructed, clock.nsecsElapsed() / 1e6, window.table()->model()->rowCount(),
                longest);
}

// The median time of a command, in ms.
double timed(const QString& program, const QStringList& arguments) {
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        QElapsedTimer clock;
        clock.start();
        process.start(program, arguments);
        process.waitForFinished(-1);
        times.push_back(clock.nsecsElapsed() / 1e6);
        if (process.exitCode() != 0)
            std::printf("  %s failed\n", qPrintable(program));
    }
    return median(times);
}

void csvAgainstWc(const QString& folder, int pupils) {
    const double csv = timed(QStringLiteral(SUIVI_PROGRAM), {QStringLiteral("--csv"), folder});
    const double quantities =
        timed(QStringLiteral(SUIVI_PROGRAM),
              {QStringLiteral("--csv"), QStringLiteral("--quantites"), folder});
    const double wc = timed(QStringLiteral("sh"), {QStringLiteral("-c"),
                                                   QStringLiteral("cd \"$0\" && wc -l KAZOU/* "
                                                                  "Journal/* > /dev/null"),
                                                   folder});
    std::printf("  --csv on %d pupils: %.0f ms; wc -l on the same files: %.0f ms (%.1f times)\n",
                pupils, csv, wc, csv / wc);
    std::printf("  --csv --quantites on %d pupils: %.0f ms (%.1f times wc -l)\n", pupils,
                quantities, quantities / wc);
}

// Waits for the grid of quantities, watching the event loop; returns the time in ms.
double gridReady(ClassWindow& window, QElapsedTimer& clock, double& longest) {
    waitWatching(clock, longest,
                 [&] { return window.loading() || window.quantities()->loading(); });
    return clock.nsecsElapsed() / 1e6;
}

// The class's grid of a large class: opened, then over the school year's last month.
void largeClassQuantities(const QString& folder) {
    ClassWindow window(folder);
    window.show();
    double longest = 0;
    QElapsedTimer clock;
    clock.start();
    gridReady(window, clock, longest);
    clock.restart();
    window.showQuantities();
    const double opened = gridReady(window, clock, longest);
    clock.restart();
    window.periodSelector()->setDays({QDate(2026, 6, 1), QDate(2026, 6, 30)});
    const double changed = gridReady(window, clock, longest);
    std::printf("  grid of quantities: %.0f ms to open, %.0f ms for another period (table "
                "included); longest wait of the event loop %.0f ms\n",
                opened, changed, longest);
}

void pdfs(const QTemporaryDir& dir, const QString& thirty, const QString& twoHundred) {
    const QString pdf = dir.filePath(QStringLiteral("bench.pdf"));
    const double parents =
        timed(QStringLiteral(SUIVI_PROGRAM),
              {QStringLiteral("--pdf"), pdf, QStringLiteral("--parents"), thirty});
    std::printf("  --pdf --parents on 30 pupils: %.0f ms\n", parents);
    const double table =
        timed(QStringLiteral(SUIVI_PROGRAM), {QStringLiteral("--pdf"), pdf, twoHundred});
    std::printf("  --pdf class table of 200 pupils: %.0f ms\n", table);
}
// The advice of a large class from the command line, each against wc -l over the same files in
// the same run: the groups (on the last two weeks of play), the parents' pages and the week's
// page of the school year's last week; then the groups' PDF.
void groupsAndWeek(const QTemporaryDir& dir, const QString& folder, int pupils) {
    const QString pdf = dir.filePath(QStringLiteral("bench.pdf"));
    const QString program = QStringLiteral(SUIVI_PROGRAM);
    const QStringList lastWeek{QStringLiteral("--depuis"), QStringLiteral("2026-06-29"),
                               QStringLiteral("--jusqu-au"), QStringLiteral("2026-06-30")};
    const double wc = timed(QStringLiteral("sh"), {QStringLiteral("-c"),
                                                   QStringLiteral("cd \"$0\" && wc -l KAZOU/* "
                                                                  "Journal/* > /dev/null"),
                                                   folder});
    const double csv =
        timed(program, {QStringLiteral("--csv"), QStringLiteral("--groupes"), folder});
    const double parents =
        timed(program, {QStringLiteral("--pdf"), pdf, QStringLiteral("--parents"), folder});
    const double week = timed(
        program, QStringList{QStringLiteral("--pdf"), pdf, QStringLiteral("--semaine")} + lastWeek
                     << folder);
    const double groups =
        timed(program, {QStringLiteral("--pdf"), pdf, QStringLiteral("--groupes"), folder});
    std::printf("  %d pupils, wc -l %.0f ms: --csv --groupes %.0f ms (%.1f times), --pdf "
                "--parents %.0f ms (%.1f times), --pdf --semaine %.0f ms (%.1f times, its last "
                "week), --pdf --groupes %.0f ms\n",
                pupils, wc, csv, csv / wc, parents, parents / wc, week, week / wc, groups);
}

// The groups shown and the week's page written in the window, watching the event loop.
void groupsAndWeekWindow(const QTemporaryDir& dir, const QString& folder) {
    ClassWindow window(folder);
    window.show();
    double longest = 0;
    QElapsedTimer clock;
    clock.start();
    waitWatching(clock, longest, [&] { return window.loading(); });
    clock.restart();
    longest = 0;
    window.showGroups();
    waitWatching(clock, longest, [&] { return window.groups()->loading(); });
    const double groups = clock.nsecsElapsed() / 1e6;
    const double groupsLongest = longest;
    // Painted on the window's thread, as a printer needs.
    clock.restart();
    window.exportGroupsPdf(dir.filePath(QStringLiteral("groupes.pdf")));
    const double groupsPdf = clock.nsecsElapsed() / 1e6;
    clock.restart();
    longest = 0;
    window.exportWeekPdf(dir.filePath(QStringLiteral("semaine.pdf")));
    waitWatching(clock, longest, [&] { return window.weekLoading(); });
    std::printf("  groups shown after %.0f ms (longest wait of the event loop %.0f ms), their PDF "
                "written in %.0f ms; week's PDF written after %.0f ms (longest wait %.0f ms)\n",
                groups, groupsLongest, groupsPdf, clock.nsecsElapsed() / 1e6, longest);
}
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int large = argc > 1 ? std::atoi(argv[1]) : 1000;
    QTemporaryDir dir;
    std::printf("Making the classes in %s\n", qPrintable(dir.path()));
    const QString thirty = makeClass(dir, 30);
    const QString hundred = makeClass(dir, 100);
    const QString twoHundred = makeClass(dir, 200);
    const QString thousand = makeClass(dir, large);
    // Timed while the disk still wrote the classes out, the commands took several times longer.
    QElapsedTimer flushed;
    flushed.start();
    ::sync();
    std::printf("  written out to the disk in %.1f s\n", flushed.nsecsElapsed() / 1e9);

    std::vector<double> frames;
    for (int run = 0; run < kRuns; ++run)
        frames.push_back(firstFrame(thirty));
    std::printf("First frame of 30 pupils: median %.0f ms of %d (first run %.0f ms)\n",
                median(frames), kRuns, frames.front());
    csvAgainstWc(hundred, 100);
    csvAgainstWc(thousand, large);
    std::printf("PDF without a window:\n");
    pdfs(dir, thirty, twoHundred);
    std::printf("Class of %d pupils in the window:\n", large);
    largeClassWindow(thousand);
    largeClassQuantities(thousand);
    std::printf("Support groups and the week's page:\n");
    groupsAndWeek(dir, thousand, large);
    groupsAndWeekWindow(dir, thousand);
    return 0;
}
