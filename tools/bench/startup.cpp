// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up, memory and idle cost of the program against a bare Qt window, seen from
// outside as a pupil sees them: the time from exec to the first painted frame, the peak
// resident memory once that frame is up, and the CPU used while sitting on the entry screen.
//
// Neither program knows it is measured. The first frame is the moment the entry panel's
// colour appears at a point of the window that nothing else covers; both windows have that
// panel at the same place. Runs alternate between the two programs, and medians are kept.
//
// Run under an X server (scripts/bench.sh starts its own Xvfb):
//   bench_startup [--runs N] [--idle SECONDS] [--quota PERCENT] BARE_WINDOW PROGRAM [PROGRAM...]
// --quota runs each program in a cgroup of its own limited to PERCENT of one core, as a slow
// school computer (root, cgroup v1 or v2).

#include "layout.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr unsigned long kEntryColour = 0xDDDDFF;
// In the client area: inside the entry panel, clear of its logo, fields and list.
constexpr int kProbeX = 348;
constexpr int kProbeY = 26;
constexpr auto kGiveUp = 20s;
// After the first frame: what start-up still does behind it counts in the peak too.
constexpr auto kSettle = 300ms;

struct Sample {
    double firstFrameMs = 0;
    long peakKb = 0;
    double cpuMs = 0; // up to the end of the settle: little swayed by other load
};

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

int ignoreXErrors(Display*, XErrorEvent*) {
    return 0; // the window may go between the event and the request
}

// A field of /proc/PID/status, in kB.
long statusKb(pid_t pid, const char* field) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// CPU time used so far by every thread of the process, in seconds: utime + stime.
double cpuSeconds(pid_t pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = stat.readAll();
    // The command name may hold spaces: fields are counted from its closing parenthesis.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    const double ticks = fields.value(11).toDouble() + fields.value(12).toDouble();
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The same in nanoseconds, from the scheduler: finer than the 10 ms of a clock tick, but it
// counts only the threads still alive.
double cpuSecondsFine(pid_t pid) {
    double total = 0;
    const QStringList tasks =
        QDir(QStringLiteral("/proc/%1/task").arg(pid)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& task : tasks) {
        QFile schedstat(QStringLiteral("/proc/%1/task/%2/schedstat").arg(pid).arg(task));
        if (schedstat.open(QIODevice::ReadOnly))
            total += schedstat.readAll().split(' ').value(0).toDouble() / 1e9;
    }
    return total;
}

std::optional<pid_t> windowPid(Display* display, Window window) {
    static const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &left, &data) != Success ||
        data == nullptr)
        return std::nullopt;
    std::optional<pid_t> pid;
    if (format == 32 && count == 1)
        pid = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data));
    XFree(data);
    return pid;
}

std::optional<unsigned long> pixelAt(Display* display, Window window, int x, int y) {
    XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr)
        return std::nullopt;
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
}

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A cgroup limiting its processes to a share of one core; none when the share is 0.
class CpuQuota {
public:
    explicit CpuQuota(int percent) {
        if (percent <= 0)
            return;
        const std::string name = "/constellation-bench-" + std::to_string(::getpid());
        const std::string quota = std::to_string(percent * 1000);
        if (QFile::exists(QStringLiteral("/sys/fs/cgroup/cgroup.controllers"))) {
            folder = "/sys/fs/cgroup" + name;
            make();
            write("cpu.max", quota + " 100000");
        } else {
            folder = "/sys/fs/cgroup/cpu" + name;
            make();
            write("cpu.cfs_period_us", "100000");
            write("cpu.cfs_quota_us", quota);
        }
        procs = folder + "/cgroup.procs";
    }
    ~CpuQuota() {
        if (!folder.empty())
            ::rmdir(folder.c_str());
    }
    CpuQuota(const CpuQuota&) = delete;
    CpuQuota& operator=(const CpuQuota&) = delete;

    // The file a process writes 0 to, to enter the cgroup; empty without a quota.
    std::string procs;

private:
    void make() {
        if (::mkdir(folder.c_str(), 0755) != 0)
            throw Failure(folder + ": no cgroup (run as root)");
    }
    void write(const char* file, const std::string& value) {
        QFile control(QString::fromStdString(folder + '/' + file));
        if (!control.open(QIODevice::WriteOnly) || control.write(value.c_str()) < 0)
            throw Failure(folder + '/' + file + ": cannot be written");
    }

    std::string folder;
};

// A program started for one measurement, and killed when it ends; in the quota's cgroup when
// there is one, entered before exec.
class Launched {
public:
    Launched(const std::string& path, const CpuQuota& quota) : program(path) {
        char* arguments[] = {const_cast<char*>(program.c_str()), nullptr};
        start = Clock::now();
        if (quota.procs.empty()) {
            if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, arguments, environ) != 0)
                throw Failure(program + ": cannot be started");
            return;
        }
        pid = ::fork();
        if (pid < 0)
            throw Failure(program + ": cannot be started");
        if (pid == 0) {
            const int procs = ::open(quota.procs.c_str(), O_WRONLY);
            if (procs < 0 || ::write(procs, "0", 1) != 1)
                ::_exit(126);
            ::close(procs);
            ::execve(program.c_str(), arguments, environ);
            ::_exit(127);
        }
    }
    ~Launched() { stop(); }
    // Kills the program; returns the CPU time that all its threads used, in milliseconds.
    double stop() {
        if (ended)
            return 0;
        ::kill(pid, SIGKILL);
        rusage usage{};
        ::wait4(pid, nullptr, 0, &usage);
        ended = true;
        const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
        return ms(usage.ru_utime) + ms(usage.ru_stime);
    }
    Launched(const Launched&) = delete;
    Launched& operator=(const Launched&) = delete;

    bool running() {
        ended = ended || ::waitpid(pid, nullptr, WNOHANG) != 0;
        return !ended;
    }
    void check(const char* what) {
        if (!running())
            throw Failure(program + ": ended " + what);
        if (Clock::now() - start > kGiveUp)
            throw Failure(program + ": gave up waiting " + what);
    }

    std::string program;
    pid_t pid = 0;
    bool ended = false;
    Clock::time_point start;
};

// Waits for the program's window to be mapped, then for its entry panel to be painted;
// returns the milliseconds from exec.
double firstFrame(Display* display, Launched& launched) {
    Window window = None;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    while (window == None) {
        while (XPending(display) > 0 && window == None) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && windowPid(display, event.xmap.window) == launched.pid)
                window = event.xmap.window;
        }
        if (window == None) {
            launched.check("before its window was shown");
            ::poll(&connection, 1, 1);
        }
    }
    // No window manager: the window is the program's own, its menu bar above the client area.
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    const int y = attributes.height - kClientSize.height() + kProbeY;
    while (pixelAt(display, window, kProbeX, y) != kEntryColour) {
        launched.check("before its entry panel was painted");
        std::this_thread::sleep_for(250us);
    }
    return msSince(launched.start);
}

Sample measure(Display* display, const std::string& program, const CpuQuota& quota) {
    XSync(display, True); // forget the events of the previous run
    Launched launched(program, quota);
    Sample sample;
    sample.firstFrameMs = firstFrame(display, launched);
    std::this_thread::sleep_for(kSettle);
    sample.peakKb = statusKb(launched.pid, "VmHWM:");
    sample.cpuMs = launched.stop();
    return sample;
}

struct IdleCpu {
    double percent = 0;     // from utime + stime
    double percentFine = 0; // from the scheduler's nanoseconds, thread by thread
};

IdleCpu idle(Display* display, const std::string& program, int seconds) {
    XSync(display, True);
    const CpuQuota none(0);
    Launched launched(program, none);
    firstFrame(display, launched);
    std::this_thread::sleep_for(2s);
    const double before = cpuSeconds(launched.pid);
    const double beforeFine = cpuSecondsFine(launched.pid);
    const auto start = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const double wall = msSince(start) / 1000;
    if (!launched.running())
        throw Failure(program + ": ended while idle");
    return {(cpuSeconds(launched.pid) - before) / wall * 100,
            (cpuSecondsFine(launched.pid) - beforeFine) / wall * 100};
}

double median(std::vector<double> values) {
    std::ranges::sort(values);
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Summary {
    double median = 0;
    double low = 0;
    double high = 0;
};

Summary summarise(const std::vector<double>& values) {
    return {median(values), *std::ranges::min_element(values), *std::ranges::max_element(values)};
}

// A class of thirty pupils with a few series each: what the program lists at start-up.
void makeDataFolder(const QString& root) {
    const QString folder = root + QStringLiteral("/Eleves/KAZOU/");
    QDir().mkpath(folder);
    for (int i = 0; i < 30; ++i) {
        QFile pupil(folder + QStringLiteral("Eleve%1").arg(i, 2, 10, QChar(u'0')));
        if (!pupil.open(QIODevice::WriteOnly))
            throw Failure(pupil.fileName().toStdString() + ": cannot be written");
        pupil.write("Niveau atteint :\n3\nTes r\xc3\xa9sultats :\n");
        for (int series = 1; series <= 12; ++series)
            pupil.write("Niveau " + QByteArray::number(1 + series / 5) + " : " +
                        QByteArray::number(series + 10) + " points.\n");
    }
}

void report(Display* display, const std::vector<std::string>& programs, int runs, int idleSeconds,
            int quotaPercent) {
    const CpuQuota quota(quotaPercent);
    // A first run of each fills the page cache; it is not counted.
    for (const std::string& program : programs)
        measure(display, program, quota);

    std::vector<std::vector<double>> ms(programs.size()), kb(programs.size()), cpu(programs.size());
    for (int run = 0; run < runs; ++run) {
        for (size_t i = 0; i < programs.size(); ++i) {
            const Sample sample = measure(display, programs[i], quota);
            ms[i].push_back(sample.firstFrameMs);
            kb[i].push_back(static_cast<double>(sample.peakKb));
            cpu[i].push_back(sample.cpuMs);
            std::this_thread::sleep_for(100ms);
        }
    }

    std::printf(
        "Start-up, %d alternating runs of each%s: median (min-max), times the bare window\n", runs,
        quotaPercent > 0 ? (" on " + std::to_string(quotaPercent) + " % of one core").c_str() : "");
    std::printf("  %-22s %-33s %-31s %s\n", "", "exec to first frame, ms",
                "peak resident memory, MB", "CPU, all threads, ms");
    const Summary bareMs = summarise(ms[0]);
    const Summary bareKb = summarise(kb[0]);
    const Summary bareCpu = summarise(cpu[0]);
    for (size_t i = 0; i < programs.size(); ++i) {
        const Summary time = summarise(ms[i]);
        const Summary memory = summarise(kb[i]);
        const Summary used = summarise(cpu[i]);
        char timeText[64];
        char memoryText[64];
        char cpuText[64];
        std::snprintf(timeText, sizeof timeText, "%.1f (%.1f-%.1f) x%.3f", time.median, time.low,
                      time.high, time.median / bareMs.median);
        std::snprintf(memoryText, sizeof memoryText, "%.1f (%.1f-%.1f) x%.3f", memory.median / 1024,
                      memory.low / 1024, memory.high / 1024, memory.median / bareKb.median);
        std::snprintf(cpuText, sizeof cpuText, "%.0f (%.0f-%.0f) x%.3f", used.median, used.low,
                      used.high, used.median / bareCpu.median);
        const std::string name = programs[i].substr(programs[i].find_last_of('/') + 1);
        std::printf("  %-22s %-33s %-31s %s\n", name.c_str(), timeText, memoryText, cpuText);
    }
    std::printf("  goals: first frame and memory x%s at most (CPU: the program's own "
                "work up to %lld ms after its first frame, for reading the figures)\n",
                quotaPercent > 0 ? "1.10" : "1.03", static_cast<long long>(kSettle.count()));
    std::fflush(stdout);

    if (idleSeconds <= 0)
        return;
    std::printf("Idle on the entry screen for %d s, CPU in %% of one core "
                "(utime+stime; scheduler's ns)\n",
                idleSeconds);
    for (const std::string& program : programs) {
        const IdleCpu cpu = idle(display, program, idleSeconds);
        const std::string name = program.substr(program.find_last_of('/') + 1);
        std::printf("  %-22s %.3f%%; %.4f%%\n", name.c_str(), cpu.percent, cpu.percentFine);
        std::fflush(stdout);
    }
    std::printf("  goal: under 0.2%%\n");
}

} // namespace

int main(int argc, char* argv[]) {
    int runs = 30;
    int idleSeconds = 20;
    int quotaPercent = 0;
    std::vector<std::string> programs; // the bare window first
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--runs" && i + 1 < argc)
            runs = std::atoi(argv[++i]);
        else if (argument == "--quota" && i + 1 < argc)
            quotaPercent = std::atoi(argv[++i]);
        else if (argument == "--idle" && i + 1 < argc)
            idleSeconds = std::atoi(argv[++i]);
        else
            programs.push_back(QDir(QString::fromLocal8Bit(argv[i])).absolutePath().toStdString());
    }
    if (programs.size() < 2 || runs < 1) {
        std::fprintf(stderr,
                     "usage: %s [--runs N] [--idle SECONDS] [--quota PERCENT] BARE_WINDOW PROGRAM "
                     "[PROGRAM...]\n",
                     argv[0]);
        return 2;
    }

    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "bench_startup: no X display (DISPLAY)\n");
        return 1;
    }
    XSetErrorHandler(ignoreXErrors);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);

    // Every program starts in the same folder, with the same environment.
    QTemporaryDir work;
    for (const char* name :
         {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI", "QT_STYLE_OVERRIDE",
          "QT_QPA_PLATFORMTHEME", "QT_DEBUG_PLUGINS", "QT_LOGGING_RULES"})
        ::unsetenv(name);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    // Qt warns on stderr without one.
    const QString runtime = work.path() + QStringLiteral("/runtime");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ::setenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime).constData(), 1);
    // A fresh home: the Options this computer's user left (the keypad, full screen) would change
    // what starts.
    const QString home = work.path() + QStringLiteral("/home");
    QDir().mkpath(home);
    ::setenv("HOME", QFile::encodeName(home).constData(), 1);
    ::setenv("XDG_CONFIG_HOME", QFile::encodeName(home + QStringLiteral("/.config")).constData(),
             1);

    int status = 0;
    try {
        makeDataFolder(work.path());
        if (::chdir(QFile::encodeName(work.path()).constData()) != 0)
            throw Failure("no working folder");
        report(display, programs, runs, idleSeconds, quotaPercent);
    } catch (const Failure& failure) {
        std::fprintf(stderr, "bench_startup: %s\n", failure.what());
        status = 1;
    }
    XCloseDisplay(display);
    return status;
}
