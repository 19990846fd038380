#pragma once

// Helpers shared by the tests.

#include "app/tform1.h"
#include "core/errors.h"
#include "players/historylist.h"
#include "smalldisk.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

// ---- Results files, byte for byte

inline const QByteArray kHeading = "Tes r\xc3\xa9sultats :";

// A file as registration writes it, with `level` on line 2.
inline QByteArray registered(int level = 1) {
    return "Niveau atteint\n" + QByteArray::number(level) + '\n' + kHeading + '\n';
}

inline const QByteArray kNewPlayer = registered();

// A file as a recording writes it: the level, the heading, then the result lines.
inline QByteArray recorded(int level, const QList<QByteArray>& results) {
    QByteArray bytes = "Niveau atteint :\n" + QByteArray::number(level) + '\n' + kHeading;
    for (const QByteArray& line : results)
        bytes += '\n' + line;
    return bytes;
}

// The message that closes a series.
inline const QString kEnd = QStringLiteral("C'est fini pour cette fois !");

// The question asked on leaving when a series could not be recorded.
inline const QString kCloseAnyway = QStringLiteral("&Fermer sans enregistrer");
inline const QString kCloseUnrecorded = QStringLiteral(
    "Les résultats de cette série n'ont pas pu être enregistrés. Fermer quand même ?");

// The window's title for a player; one pass, so that a name holding "%1" stays as it is.
inline QString titleFor(const QString& name, int level) {
    return QStringLiteral(" Identifier une quantité en constellation. Tu es %1 et tu joues au "
                          "niveau %2.")
        .arg(name, QString::number(level));
}

// ---- Files and folders

// Runs the test in a fresh empty working folder, as the program runs in its own.
class WorkingFolder {
public:
    WorkingFolder() : previous(QDir::currentPath()) { QDir::setCurrent(folder.path()); }
    ~WorkingFolder() { QDir::setCurrent(previous); }
    QString path() const { return folder.path(); }
    QString dataFolder() const { return folder.path() + "/Eleves/KAZOU"; }
    QString dataFile(const QString& name) const { return dataFolder() + u'/' + name; }
    void makeDataFolder() const { QVERIFY(QDir().mkpath(dataFolder())); }

private:
    QTemporaryDir folder;
    QString previous;
};

inline QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

inline void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
    QVERIFY(file.flush());
}

inline QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The message of the AppError that the call throws, or a note that it threw none.
template <typename Call> QString errorOf(Call call) {
    try {
        call();
    } catch (const AppError& error) {
        return error.message();
    }
    return QStringLiteral("<no error>");
}

// ---- The window

inline QStringList historyItems(const TForm1& form) {
    QStringList items;
    for (int i = 0; i < form.ListBox1->count(); ++i)
        items.append(form.ListBox1->text(i));
    return items;
}

// What a picture box shows, to compare with pixels(resource) below.
inline QImage pixels(const QLabel* box) {
    return box->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
}

// A picture file as a picture box holds it. A pixmap keeps premultiplied alpha, and converting
// a partly transparent pixel back rounds it by the processor's SIMD path (one step off on some
// machines): the expected side takes the same way through a pixmap, so the two sides agree on
// every processor and still differ wherever the pictures do.
inline QImage pixels(const QString& resource) {
    return QPixmap(resource).toImage().convertToFormat(QImage::Format_ARGB32);
}

inline void showActive(QWidget& window) {
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

// Closes every message box that opens while it lives, as the pupil would with OK (or with the
// button named `press`, where a box has one), and keeps what each showed and how it read its
// text, in the order they came.
class MessageBoxCloser : public QObject {
public:
    struct Seen {
        QString title;
        QString text;
        Qt::TextFormat boxFormat;
        Qt::TextFormat labelFormat;
    };

    MessageBoxCloser() {
        QApplication::setQuitOnLastWindowClosed(false);
        connect(&timer, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            texts.append(box->text());
            seen.append({box->windowTitle(), box->text(), box->textFormat(),
                         label ? label->textFormat() : Qt::AutoText});
            for (QAbstractButton* button : box->buttons())
                if (!press.isEmpty() && button->text() == press) {
                    button->click();
                    return;
                }
            box->done(QMessageBox::Ok);
        });
        timer.start(5);
    }
    QStringList texts;
    QList<Seen> seen;
    QString press;

private:
    QTimer timer;
};

// ---- Root only: a full disk, and rows run without privileges

inline bool isRoot() {
    return geteuid() == 0;
}

// Root reads and writes whatever the permissions say: a row about permissions runs, when the
// test runs as root, in a copy of the test program started as nobody.
class Unprivileged {
public:
    // Whether this process is that copy.
    static bool isCopy() { return qEnvironmentVariableIsSet(kVariable); }

    // True when the caller is to run the row itself: not root, or already the copy. Otherwise
    // runs the current row of `function` as nobody and checks that it passed.
    static bool runsHere(const char* function) {
        if (!isRoot() || isCopy())
            return true;
        const passwd* nobody = getpwnam("nobody");
        if (!nobody || !getgrnam("nogroup")) {
            QTest::qSkip("no user nobody and group nogroup", __FILE__, __LINE__);
            return false;
        }
        // A copy of the program, since the build folder may be closed to nobody.
        QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/unprivileged-XXXXXX"));
        [&] {
            QVERIFY(dir.isValid());
            QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
            const QString program = dir.path() + u'/' + QCoreApplication::applicationName();
            QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), program));
            QCOMPARE(::chmod(QFile::encodeName(program).constData(), 0755), 0);
            const QString home = dir.path() + QStringLiteral("/home");
            QVERIFY(QDir().mkpath(home));
            QCOMPARE(::chown(QFile::encodeName(home).constData(), nobody->pw_uid, nobody->pw_gid),
                     0);

            QProcess child;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QString::fromLatin1(kVariable), QStringLiteral("1"));
            environment.insert(QStringLiteral("HOME"), home);
            environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
            child.setProcessEnvironment(environment);
            child.setWorkingDirectory(dir.path());
            child.setProcessChannelMode(QProcess::MergedChannels);
            const QString row =
                QString::fromLatin1(function) + u':' + QString::fromUtf8(QTest::currentDataTag());
            child.start(QStringLiteral("setpriv"),
                        {"--reuid=nobody", "--regid=nogroup", "--clear-groups", program, row});
            QVERIFY2(child.waitForFinished(120000), qPrintable(child.errorString()));
            const QByteArray output = child.readAll();
            QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                     output.constData());
            const QByteArray passed =
                "::" + QByteArray(function) + '(' + QTest::currentDataTag() + ')';
            const QList<QByteArray> lines = output.split('\n');
            const bool rowPassed = std::ranges::any_of(lines, [&](const QByteArray& line) {
                return line.startsWith("PASS   : ") && line.endsWith(passed);
            });
            QVERIFY2(rowPassed && !output.contains("SKIP   : "), output.constData());
        }();
        return false;
    }

private:
    static constexpr char kVariable[] = "CONSTELLATION_TEST_UNPRIVILEGED";
};
