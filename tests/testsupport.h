// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Helpers shared by the widget tests; datafiles.h, facts.h, errorof.h, smalldisk.h and
// unprivileged.h hold what needs no window.

#include "datafiles.h"
#include "errorof.h"
#include "facts.h"
#include "historylist.h"
#include "smalldisk.h"
#include "tform1.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <sys/stat.h>

// The message that closes a series.
inline const QString kEnd = QStringLiteral("C'est fini pour cette fois !");

// The question asked on leaving when a series could not be recorded.
inline const QString kCloseAnyway = QStringLiteral("&Fermer sans enregistrer");
inline const QString kCloseUnrecorded = QStringLiteral(
    "Les résultats de cette série n'ont pas pu être enregistrés. Fermer quand même ?");
// The same when only the journal's lines could not be written.
inline const QString kCloseUnjournalled = QStringLiteral(
    "Les réponses de cette série n'ont pas pu être enregistrées. Fermer quand même ?");

// ---- The window on a private data folder

// Keeps what the window hands to speech, in order, in place of the voice, and how many of these
// texts had been withdrawn when it last withdrew.
class SpeechRecorder : public Speech {
public:
    SpeechRecorder(QStringList& said, qsizetype& withdrawn) : said(said), withdrawn(withdrawn) {}
    void say(const QString& text) override { said.append(text); }
    void withdraw() override { withdrawn = said.size(); }

private:
    QStringList& said;
    qsizetype& withdrawn;
};

// A fresh working folder with ./Eleves/KAZOU/ in it, the pupils' files and the window on them.
// Pupils added before open() are listed at start-up; those added after, found when typed.
class Classroom {
public:
    // Whether ./Eleves/KAZOU/ is made first, or left for the window to make at its start.
    enum class Data { Made, LeftToTheWindow };

    explicit Classroom(Data data = Data::Made) {
        // A computer of its own: the options set by another test, or by the user, stay out.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
        if (data == Data::Made)
            folder.makeDataFolder();
        // The computer's settings, fresh for each room: the user's own are left alone.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           folder.path() + QStringLiteral("/settings"));
    }

    // The data folder on a small disk of its own (root only), before any pupil is added.
    bool mountSmallDisk() {
        disk = std::make_unique<SmallDisk>(data());
        return disk->isMounted();
    }
    void addPupil(const QString& name, const QByteArray& bytes = kNewPlayer) const {
        writeBytes(file(name), bytes);
    }
    TForm1& open() {
        form = std::make_unique<TForm1>();
        patient(*form);
        form->speech = std::make_unique<SpeechRecorder>(said, withdrawn);
        return *form;
    }
    // Shown and exposed, so that everything the window displays is painted.
    TForm1& openShown() {
        open().show();
        [this] { QVERIFY(QTest::qWaitForWindowExposed(form.get())); }();
        return *form;
    }
    // The pupil typed in the chooser, then "JOUER" and "Commencer" through their buttons.
    void startSeries(const QString& name) const {
        form->ComboBox1->setEditText(name);
        QVERIFY(form->BitBtn1->isEnabled());
        form->BitBtn1->click();
        QVERIFY(form->commence->isVisibleTo(form.get()));
        form->commence->click();
        QVERIFY(form->Timer2->isActive());
    }

    // A loaded test machine may take a while to sync a file: the window waits for its folder as
    // long as it takes, so that every file work ends within its handler, as the tests expect.
    // The tests of a silent share make theirs short again.
    static void patient(TForm1& window) { window.share.patienceMs = 60 * 1000; }

    QString data() const { return folder.dataFolder(); }
    QString file(const QString& name) const { return folder.dataFile(name); }
    QByteArray bytesOf(const QString& name) const { return fileBytes(file(name)); }
    QString journalOf(const QString& name) const { return journalFileIn(folder.path(), name); }
    QString presenceOf(const QString& name) const { return presenceFileIn(folder.path(), name); }
    // A second window on the same folder, as on a second computer of the class.
    std::unique_ptr<TForm1> openAnother(const QString& computer) const {
        auto other = std::make_unique<TForm1>();
        patient(*other);
        other->presence.computer = computer;
        other->speech.reset();
        return other;
    }

    // What the window handed to speech, in order, and how many of these it withdrew last.
    QStringList said;
    qsizetype withdrawn = 0;
    // Members in this order: the window goes first, then the small disk, then the folder.
    QTemporaryDir settingsFolder;
    WorkingFolder folder;
    std::unique_ptr<SmallDisk> disk;
    std::unique_ptr<TForm1> form;
};

// ---- The window

// One tick of a timer through its timeout signal, so that its handler runs under the window's
// guard as a real tick does; nothing waits for real time.
inline void timeout(QTimer* timer) {
    QVERIFY(QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection));
}

// How a clock's ticks reach its handler: called straight, so that what it throws
// reaches the test, or through the timer's signal, under the window's guard as a real tick is.
enum class Tick { Straight, Guarded };

// The pause clock's ticks after an answer; the fifth shows the next question.
inline constexpr int kPauseTicks = 5;
inline void pauseTicks(TForm1& form, int count = kPauseTicks, Tick way = Tick::Straight) {
    for (int i = 0; i < count; ++i) {
        if (way == Tick::Guarded)
            timeout(form.Timer3);
        else
            form.Timer3Timer();
    }
}

// An answer typed and validated with "Valider", then the pause up to the next question.
inline void answerAndWait(TForm1& form, bool right) {
    const int number = form.state.nombre;
    form.Edit1->setText(QString::number(right ? number : number % 99 + 1));
    form.BitBtn5->click();
    pauseTicks(form, kPauseTicks, Tick::Guarded);
}

// The series clock ticks until the series has had `count` of them; the hundredth ends it.
inline void clockTo(TForm1& form, int count = 100, Tick way = Tick::Straight) {
    while (form.state.nbquestions < count && !QTest::currentTestFailed()) {
        if (way == Tick::Guarded)
            timeout(form.Timer2);
        else
            form.Timer2Timer();
    }
}

// The series clock up to its hundredth tick, which ends the series, as the timer would.
inline void endSeries(TForm1& form) {
    clockTo(form, 100, Tick::Guarded);
}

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
// text, in the order they came. Each is painted once first, as the pupil would see it, and
// `whileOpen` runs (a clock's tick, say) before it closes.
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
            box->grab();
            if (whileOpen)
                whileOpen();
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
    std::function<void()> whileOpen;

private:
    QTimer timer;
};
