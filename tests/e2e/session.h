// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The real program on a private X server, driven with xdotool as a pupil would.

#include <QElapsedTimer>
#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QTemporaryDir>
#include <QThread>
#include <stdexcept>

// A step that could not be carried out: a tool failed, or the program did not react in time.
class StepFailed : public std::runtime_error {
public:
    explicit StepFailed(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// Xvfb on a free display, and the program started in a fresh empty folder on it. Both end with
// the session, and with the test process if it dies first.
class Session {
public:
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Starts the program and waits for its main window to show.
    void start();
    // Starts another program of ours with its arguments and waits for a window whose title
    // matches the pattern.
    void start(const QString& path, const QStringList& arguments, const QString& titlePattern);

    // The program of this session starts in the other's folder, as a second computer of the
    // class on the same shared folder; call before start().
    void shareFolderOf(const Session& other) { startIn(other.folder()); }
    // The program starts in this folder, a school's share for instance, not in a fresh one of
    // its own; call before start().
    void startIn(const QString& path) { sharedFolder = path; }
    // A variable of the program's environment, set or replaced; call before start().
    void setEnvironment(const QString& name, const QString& value) {
        extraEnvironment.insert(name, value);
    }
    // The X server's keyboard takes this layout ("fr", "be"...) before the program starts;
    // call before start().
    void useKeyboardLayout(const QString& name) { layout = name; }
    // The X server's screen, and the scale Qt is told to draw at (QT_SCALE_FACTOR); call before
    // start(). By default 1280 x 1024, unscaled.
    void useScreen(QSize size, double scale = 1) {
        screenSize = size;
        scaleFactor = scale;
    }
    // An item of the "Options" menu as this computer left it; call before start().
    void setOption(const QString& key, bool checked);
    QString folder() const { return sharedFolder.isEmpty() ? workFolder.path() : sharedFolder; }
    // The program's own home, apart from the caller's: its settings, and where the teachers'
    // save dialogs open.
    QString home() const { return homeFolder.path(); }
    QString display() const { return displayName; }
    QString mainWindow() const { return windowId; }
    // The screen position of the client area's top-left corner, under the menu bar.
    QPoint clientOrigin() const { return client.topLeft(); }
    // The whole window on the screen, menu bar included.
    QRect windowGeometry() const { return window; }

    // A rectangle of the client area in screen coordinates.
    QRect onScreen(const QRect& inClient) const { return inClient.translated(clientOrigin()); }

    void click(QPoint inClient);
    void movePointer(QPoint inClient);
    void type(const QString& text);
    // Clicks into a text field and types text over all that it held.
    void replaceText(QPoint field, const QString& text);
    void key(const QString& keys);
    void focus(const QString& window);
    QString title(const QString& window) const;
    // Where a window stands now on the screen.
    QRect geometryOf(const QString& window) const;
    // The windows now shown whose title matches the regular expression.
    QStringList shownWindows(const QString& titlePattern) const;
    QImage screenshot() const;
    // For the report of a failure: writes what the screen shows, if it still can.
    void saveScreenshot(const QString& path) const;

    // The program's last output, for a report.
    QString programLog() const;
    // All of the program's output so far.
    QByteArray programOutput() const;
    qint64 programId() const { return program.processId(); }
    // Whether the program ended by itself, normally, within the time.
    bool endsWithin(int timeoutMs) const;
    // Sends the program a signal, as the system does at logout or shutdown.
    void sendSignal(int number) const;

    // Stops the program and the server; the destructor does it too.
    void stop();

private:
    QByteArray xdotool(const QStringList& arguments, int timeoutMs = 10000) const;
    QByteArray run(const QString& program, const QStringList& arguments, int timeoutMs,
                   bool failOnExitCode = true) const;
    void startServer();
    // Turns a crash of the program into a failure that says so, not into a timeout.
    void ensureRunning() const;

    QTemporaryDir workFolder;
    QString sharedFolder;
    QProcessEnvironment extraEnvironment;
    QString layout;
    QSize screenSize{1280, 1024};
    double scaleFactor = 1;
    // The program's settings of this computer, fresh for each session.
    QTemporaryDir configFolder;
    QTemporaryDir logFolder;
    QTemporaryDir homeFolder;
    QProcess server;
    mutable QProcess program;
    bool started = false;
    QString displayName;
    QString windowId;
    QRect window;
    QRect client;
};

// Calls probe until it gives a value (a true bool or a filled optional), at most timeoutMs.
template <typename Probe>
auto waitFor(Probe probe, int timeoutMs, const QString& what) -> decltype(probe()) {
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        auto value = probe();
        if (value)
            return value;
        if (clock.elapsed() > timeoutMs)
            throw StepFailed(QStringLiteral("gave up after %1 s waiting for %2")
                                 .arg(timeoutMs / 1000.0)
                                 .arg(what));
        QThread::msleep(50);
    }
}

// Calls probe until timeoutMs have passed, and fails as soon as it is false: for what must not
// happen, such as a window that leaves full screen.
template <typename Probe> void holdsFor(Probe probe, int timeoutMs, const QString& what) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        if (!probe())
            throw StepFailed(what);
        QThread::msleep(50);
    }
}

inline void expect(bool condition, const QString& message) {
    if (!condition)
        throw StepFailed(message);
}
