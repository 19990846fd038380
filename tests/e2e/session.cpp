// SPDX-License-Identifier: GPL-3.0-or-later
#include "session.h"

#include "places.h"

#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QSettings>
#include <QStandardPaths>
#include <csignal>
#include <sys/prctl.h>

namespace {
// Bounds two separate waits, the one for Xvfb's display number and the one for the program's first
// visible window, so a slow start can take about twice this long before it fails.
constexpr int kStartTimeoutMs = 20000;

// A server or program left behind by a crashed or killed test would outlive it.
void dieWithParent() {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
}

// Looks the name up on PATH and throws when it is not there, so callers never get an empty path.
QString tool(const QString& name) {
    const QString path = QStandardPaths::findExecutable(name);
    if (path.isEmpty())
        throw StepFailed(
            QStringLiteral("%1 is missing: scripts/setup.sh installs it with the packages xvfb, "
                           "xdotool and imagemagick")
                .arg(name));
    return path;
}

// Asks politely first and kills after 3 s, so ending one process blocks for 6 s at the longest. A
// process that was never started, or has already ended, returns at once.
void end(QProcess& process) {
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished(3000);
    }
}

// Gives the last 2000 bytes at most, or an empty string when the file can't be opened. The cut
// counts bytes, so it may split a multi-byte character at the very start of the result.
QString tail(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = file.readAll();
    return QString::fromUtf8(text.right(2000));
}
} // namespace

Session::Session() = default;

Session::~Session() {
    // Runs before the members are destroyed, so the temporary folders still exist while both
    // processes end.
    stop();
}

void Session::stop() {
    // Cleared first: from here on ensureRunning() returns early instead of reporting the
    // deliberate end as a crash. The program then goes before the server, since it is a client of
    // that display.
    started = false;
    end(program);
    end(server);
}

void Session::startServer() {
    server.setProgram(tool(QStringLiteral("Xvfb")));
    // -displayfd picks a free display and tells its number; -noreset keeps the server up
    // between clients, such as the short-lived xdotool and import.
    const QString screen =
        QStringLiteral("%1x%2x24").arg(screenSize.width()).arg(screenSize.height());
    // Descriptor 1 is the server's standard output, which the loop below reads; its messages go to
    // a log file instead.
    server.setArguments(
        {"-displayfd", "1", "-screen", "0", screen, "-dpi", "96", "-noreset", "-nolisten", "tcp"});
    server.setStandardErrorFile(logFolder.filePath(QStringLiteral("xvfb.log")));
    server.setChildProcessModifier(dieWithParent);
    server.start();
    if (!server.waitForStarted(5000))
        throw StepFailed(QStringLiteral("Xvfb did not start: ") + server.errorString());

    // Reads until the newline, because the number may arrive in pieces: stopping at "1" when
    // "12\n" is on its way would give the wrong display. Each turn also checks that the server
    // still lives, so an early end is reported with its log and not as a timeout.
    QByteArray number;
    QElapsedTimer clock;
    clock.start();
    while (!number.contains('\n')) {
        if (server.state() == QProcess::NotRunning || server.waitForFinished(0))
            throw StepFailed(QStringLiteral("Xvfb ended at start-up: ") +
                             tail(logFolder.filePath(QStringLiteral("xvfb.log"))));
        if (clock.elapsed() > kStartTimeoutMs)
            throw StepFailed(QStringLiteral("Xvfb gave no display number"));
        server.waitForReadyRead(100);
        number += server.readAllStandardOutput();
    }
    displayName = u':' + QString::fromLatin1(number.trimmed());
}

void Session::setOption(const QString& key, bool checked) {
    // The same folder that start() hands to the program as XDG_CONFIG_HOME, which is how the
    // program comes to read this file.
    QSettings settings(configFolder.filePath(QStringLiteral("Constellation/constellation.conf")),
                       QSettings::IniFormat);
    settings.setValue(key, checked);
    // Writes the file now, so that status() below covers the writing too.
    settings.sync();
    expect(settings.status() == QSettings::NoError, QStringLiteral("the options were not written"));
}

void Session::start() {
    start(QStringLiteral(CONSTELLATION_EXE), {}, QStringLiteral("^Identifier une quantit"));
}

void Session::start(const QString& path, const QStringList& arguments,
                    const QString& titlePattern) {
    // QTemporaryDir reports a failed creation only through isValid(), so it is asked before any
    // path is built from these folders.
    expect(workFolder.isValid() && logFolder.isValid() && homeFolder.isValid() &&
               configFolder.isValid(),
           QStringLiteral("no temporary folder"));
    // Looked up before anything is started, so a missing package fails here by name and not
    // halfway through a test.
    tool(QStringLiteral("xdotool"));
    tool(QStringLiteral("import"));
    startServer();
    // Needs the display name, hence after startServer(). The program does not exist yet, but run()
    // accepts that because `started` is still false.
    if (!layout.isEmpty())
        run(QStringLiteral("setxkbmap"), {"-display", displayName, layout}, 10000);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), displayName);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("HOME"), home());
    // The caller's scaling, fonts or theme would move and recolour what the test reads.
    for (const char* name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI",
                             "QT_STYLE_OVERRIDE", "QT_QPA_PLATFORMTHEME"})
        environment.remove(QLatin1String(name));
    // The user's own settings (full screen, the keypad, the voice) would change what the test
    // sees; and the user's speech server is left alone: the address leads to no server, which a
    // test of speech replaces with its own.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configFolder.path());
    environment.insert(QStringLiteral("SPEECHD_ADDRESS"),
                       QStringLiteral("unix_socket:") +
                           logFolder.filePath(QStringLiteral("no-speech-server")));
    // Must follow the removal above, which would otherwise drop this value again. At scale 1 the
    // variable stays unset.
    if (scaleFactor != 1)
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(scaleFactor));
    // Inserted after the defaults, so a value from setEnvironment() replaces them, SPEECHD_ADDRESS
    // for instance. The Wine variables below come later still and win over it.
    environment.insert(extraEnvironment);
    // The Windows build's program of the same name, under Wine, when the variable names their
    // folder: Wine's own folder in the session's home, made afresh as the settings are.
    const QString windowsPrograms = qEnvironmentVariable("CONSTELLATION_WINDOWS_PROGRAMS");
    // Under Wine the program becomes the first argument: path "/build/app" with the variable set
    // to "/win" runs wine with "/win/app.exe", followed by the caller's arguments.
    QStringList line = arguments;
    QString command = path;
    if (!windowsPrograms.isEmpty()) {
        line.prepend(windowsPrograms + u'/' + QFileInfo(path).fileName() + QStringLiteral(".exe"));
        command = QStringLiteral("wine");
        environment.insert(QStringLiteral("WINEPREFIX"), home() + QStringLiteral("/wine"));
        environment.insert(QStringLiteral("WINEDEBUG"), QStringLiteral("-all"));
        environment.insert(QStringLiteral("WINEDLLOVERRIDES"), QStringLiteral("mscoree,mshtml="));
    }
    program.setProcessEnvironment(environment);
    program.setProgram(command);
    program.setArguments(line);
    program.setWorkingDirectory(folder());
    // Both output channels land in the one log file, which programLog() and programOutput() can
    // read while the program runs.
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.setStandardOutputFile(logFolder.filePath(QStringLiteral("program.log")));
    program.setChildProcessModifier(dieWithParent);
    program.start();
    if (!program.waitForStarted(5000))
        throw StepFailed(QStringLiteral("the program did not start: ") + program.errorString());
    // Set before the search for the window, so that a crash during start-up is reported as the
    // program's end.
    started = true;

    const QByteArray found =
        xdotool({"search", "--sync", "--onlyvisible", "--name", titlePattern}, kStartTimeoutMs);
    // The search prints one window id per line; the first is kept.
    windowId = QString::fromLatin1(found).section(u'\n', 0, 0).trimmed();

    expect(!windowId.isEmpty(), QStringLiteral("no window"));
    window = geometryOf(windowId);
    // No window manager: the X window is the window itself, menu bar on top.
    const int clientHeight = places::kClient.height();
    // Measured up from the bottom edge, so the menu bar's height need not be known. QRect's
    // bottom() is top + height - 1, hence the + 1: a window at top 0, 622 high, with a client
    // height of 600 gives 621 + 1 - 600 = 22.
    client = QRect(window.left(), window.bottom() + 1 - clientHeight, window.width(), clientHeight);
}

void Session::ensureRunning() const {
    if (!started)
        return;
    // waitForFinished(0) does not block; it lets QProcess notice an end that state() alone would
    // miss without an event loop. False here means the program still runs.
    if (program.state() != QProcess::NotRunning && !program.waitForFinished(0))
        return;
    throw StepFailed(QStringLiteral("the program ended (exit code %1); its output:\n%2")
                         .arg(program.exitCode())
                         .arg(programLog()));
}

QString Session::programLog() const {
    return tail(logFolder.filePath(QStringLiteral("program.log")));
}

QByteArray Session::programOutput() const {
    QFile file(logFolder.filePath(QStringLiteral("program.log")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs one tool to its end on the session's display and returns its standard output. Window
// searches, input and screenshots all pass through here, so each of them first checks that the
// program is alive.
QByteArray Session::run(const QString& name, const QStringList& arguments, int timeoutMs,
                        bool failOnExitCode) const {
    ensureRunning();
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), displayName);
    process.setProcessEnvironment(environment);
    process.start(tool(name), arguments);
    const QString command = name + u' ' + arguments.join(u' ');
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(1000);
        // The program may have died while the tool waited for it; its exit code and output then
        // say more than the timeout would.
        ensureRunning();
        throw StepFailed(
            QStringLiteral("gave up after %1 s: %2").arg(timeoutMs / 1000.0).arg(command));
    }
    if (failOnExitCode && (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0))
        throw StepFailed(QStringLiteral("%1 failed: %2")
                             .arg(command, QString::fromLocal8Bit(process.readAllStandardError())));
    return process.readAllStandardOutput();
}

// A death by signal fails the exit status, and a non-zero code fails the last test. `started`
// stays true, so later steps that go through run() throw once the program has ended.
bool Session::endsWithin(int timeoutMs) const {
    return program.waitForFinished(timeoutMs) && program.exitStatus() == QProcess::NormalExit &&
           program.exitCode() == 0;
}

void Session::sendSignal(int number) const {
    // Also guards the process id: it is 0 for an ended program, and kill() with 0 would signal the
    // test's own process group.
    ensureRunning();
    expect(::kill(static_cast<pid_t>(program.processId()), number) == 0,
           QStringLiteral("the signal was not sent"));
}

QByteArray Session::xdotool(const QStringList& arguments, int timeoutMs) const {
    return run(QStringLiteral("xdotool"), arguments, timeoutMs);
}

void Session::movePointer(QPoint inClient) {
    // From client to screen coordinates: with the client origin at (0, 22), the point (10, 30)
    // becomes (10, 52).
    const QPoint at = inClient + clientOrigin();
    xdotool({"mousemove", "--sync", QString::number(at.x()), QString::number(at.y())});
}

void Session::click(QPoint inClient) {
    movePointer(inClient);
    xdotool({"click", "1"});
}

void Session::type(const QString& text) {
    // At 30 ms a key, the default limit of 10 s leaves room for roughly 330 characters in one
    // call.
    xdotool({"type", "--delay", "30", text});
}

void Session::replaceText(QPoint field, const QString& text) {
    click(field);
    // Selects the old text, so that the first character typed replaces it.
    key(QStringLiteral("ctrl+a"));
    type(text);
}

void Session::key(const QString& keys) {
    xdotool({"key", keys});
}

void Session::focus(const QString& target) {
    // Without a window manager only this gives the keyboard to a window.
    xdotool({"windowfocus", "--sync", target});
}

QRect Session::geometryOf(const QString& target) const {
    QRect geometry;
    const QByteArray shell = xdotool({"getwindowgeometry", "--shell", target});
    // Reads lines such as "X=12". Moving keeps the size and sizing keeps the corner, so the order
    // of the lines does not matter; lines with other names are ignored. Without a width or a
    // height the rectangle stays empty and the step fails.
    for (const QByteArray& line : shell.split('\n')) {
        const int value = line.mid(line.indexOf('=') + 1).toInt();
        if (line.startsWith("X="))
            geometry.moveLeft(value);
        else if (line.startsWith("Y="))
            geometry.moveTop(value);
        else if (line.startsWith("WIDTH="))
            geometry.setWidth(value);
        else if (line.startsWith("HEIGHT="))
            geometry.setHeight(value);
    }
    expect(!geometry.isEmpty(),
           QStringLiteral("no place for the window: ") + QString::fromLatin1(shell));
    return geometry;
}

QString Session::title(const QString& target) const {
    QString name = QString::fromUtf8(xdotool({"getwindowname", target}));
    // Cuts only the newline that ends the tool's output; spaces that belong to the title stay.
    if (name.endsWith(u'\n'))
        name.chop(1);
    return name;
}

QStringList Session::shownWindows(const QString& titlePattern) const {
    // xdotool search ends with 1 when nothing matches.
    const QByteArray found = run(QStringLiteral("xdotool"),
                                 {"search", "--onlyvisible", "--name", titlePattern}, 10000, false);
    return QString::fromLatin1(found).split(u'\n', Qt::SkipEmptyParts);
}

QImage Session::screenshot() const {
    // Takes the root window, so pixels are in screen coordinates, the ones onScreen() returns.
    const QByteArray bytes =
        run(QStringLiteral("import"),
            {"-display", displayName, "-window", "root", "-depth", "8", "ppm:-"}, 20000);
    QImage image = QImage::fromData(bytes, "PPM");
    expect(!image.isNull(), QStringLiteral("import gave no picture of the screen"));
    // One fixed format with opaque pixels, so that they compare directly with qRgb() values.
    return image.convertToFormat(QImage::Format_RGB32);
}

void Session::saveScreenshot(const QString& path) const {
    // Meant for use while another failure is being reported: a StepFailed from here, as when the
    // program has ended, must not take that failure's place.
    try {
        if (screenshot().save(path))
            qInfo("the screen at the failure: %s", qPrintable(QFileInfo(path).absoluteFilePath()));
    } catch (const StepFailed&) {
        // Nothing left to show.
    }
}
