// SPDX-License-Identifier: GPL-3.0-or-later
// constellation-voix: says in French the lines that the pupils' program writes to its standard
// input, one text a line. Of the lines that wait, only the latest is said, in place of what is
// still being said; an empty line says nothing, which drops the texts that wait before it. With no
// voice it says why in one line on standard error and ends; it ends too when its input does.
#include <QCoreApplication>
#include <QLocale>
#include <QSocketNotifier>
#include <QTextToSpeech>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {
// A speech server started for the occasion answers in a few seconds; one that does not answer
// by then never will, and each later call would wait as long.
constexpr unsigned kEngineSeconds = 20;
constexpr unsigned kSaySeconds = 5;

const char kNoAnswer[] = "constellation : pas de voix : le serveur de parole ne répond pas\n";

void noAnswer(int) {
    // Only what is safe in a signal handler.
    [[maybe_unused]] const ssize_t written =
        ::write(STDERR_FILENO, kNoAnswer, sizeof kNoAnswer - 1);
    ::_exit(1);
}

[[noreturn]] void giveUp(const QString& why) {
    std::fprintf(stderr, "constellation : pas de voix : %s\n", qUtf8Printable(why));
    std::fflush(stderr);
    // No clean-up: a broken engine may hang in it.
    ::_exit(1);
}

// The voice's own warnings would add lines to the one that says why.
void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

// France's French if the engine has it, else any French.
bool speakFrench(QTextToSpeech& engine) {
    const QList<QLocale> locales = engine.availableLocales();
    auto french = std::ranges::find(locales, QLocale(QLocale::French, QLocale::France));
    if (french == locales.end())
        french = std::ranges::find(locales, QLocale::French, &QLocale::language);
    if (french == locales.end())
        return false;
    engine.setLocale(*french);
    return engine.locale().language() == QLocale::French;
}

// Reads what has come on the standard input; says the last whole line of it.
class Listener {
public:
    explicit Listener(QTextToSpeech& engine)
        : engine(engine), input(STDIN_FILENO, QSocketNotifier::Read) {
        QObject::connect(&input, &QSocketNotifier::activated, [this] { read(); });
    }

private:
    void read() {
        char bytes[4096];
        const ssize_t count = ::read(STDIN_FILENO, bytes, sizeof bytes);
        if (count <= 0) {
            QCoreApplication::quit();
            return;
        }
        pending.append(bytes, count);
        const qsizetype end = pending.lastIndexOf('\n');
        if (end < 0)
            return;
        const qsizetype start = pending.lastIndexOf('\n', end - 1) + 1;
        const QString text = QString::fromUtf8(pending.mid(start, end - start));
        pending.remove(0, end + 1);
        if (text.isEmpty())
            return;
        ::alarm(kSaySeconds);
        engine.say(text);
        ::alarm(0);
    }

    QTextToSpeech& engine;
    QSocketNotifier input;
    QByteArray pending;
};
} // namespace

int main(int argc, char* argv[]) {
    qInstallMessageHandler(quiet);
    QCoreApplication application(argc, argv);
    std::signal(SIGALRM, noAnswer);
    if (QTextToSpeech::availableEngines().isEmpty())
        giveUp(QStringLiteral("Qt TextToSpeech n'a aucun moteur (paquet "
                              "qt6-speech-speechd-plugin)"));
    ::alarm(kEngineSeconds);
    QTextToSpeech engine;
    if (engine.state() == QTextToSpeech::Error)
        giveUp(QStringLiteral("la parole ne démarre pas (%1)").arg(engine.errorString()));
    if (!speakFrench(engine))
        giveUp(QStringLiteral("aucune voix française (paquet speech-dispatcher-espeak-ng)"));
    ::alarm(0);
    QObject::connect(&engine, &QTextToSpeech::errorOccurred,
                     [](QTextToSpeech::ErrorReason, const QString& why) { giveUp(why); });
    Listener listener(engine);
    return application.exec();
}
