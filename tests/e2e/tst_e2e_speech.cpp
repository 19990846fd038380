// SPDX-License-Identifier: GPL-3.0-or-later
// The real program and a real speech server under Xvfb: a wrong answer's number reaches the
// server in French words, a right answer nothing, the end of the series its message; nothing
// of the speech libraries is in the program itself, its voice is ready from "JOUER", and the first
// number of a fresh session reaches the server within 0.3 s of Enter.
// Without a server, the program plays on silently and says once why. The voice's program alone
// says only the latest of the texts that wait.

#include "datafiles.h"
#include "facts.h"
#include "places.h"
#include "screen.h"
#include "session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

using namespace places;

namespace {
const QString kPupil = QStringLiteral("Nina");
const QString kEnd = QStringLiteral("C'est fini pour cette fois !");
// The program's message boxes bear its name.
const QString kMessageBox = QStringLiteral("^constellation$");
// The numbers of level 1, as said.
const QStringList kWords{"un", "deux", "trois", "quatre", "cinq", "six", "sept", "huit", "neuf"};
// A question follows an answer within a pause of at most 2 s; the rest is a loaded machine.
constexpr int kNextQuestionMs = 8000;
// A level-1 series lasts 70 s.
constexpr int kSeriesMs = 70000;
// A speech server's first client may wait while the server starts its voices.
constexpr int kHeardMs = 20000;
// The first number of a session, from Enter to the speech server, the test's polling included.
constexpr int kFirstNumberMs = 300;

// speech-dispatcher on private folders with espeak-ng's French, its sound sent to ALSA's null
// device, so that no sound card is needed; its log, at its most detailed, shows every text.
class SpeechServer {
public:
    SpeechServer() {
        const QString server = QStandardPaths::findExecutable(QStringLiteral("speech-dispatcher"));
        expect(!server.isEmpty(), QStringLiteral("speech-dispatcher is missing: scripts/setup.sh "
                                                 "--tests installs it"));
        for (const char* name : {"home", "run", "cache", "config", "log"})
            expect(QDir().mkpath(place(name)), QStringLiteral("no folder for the server"));
        QFile::setPermissions(place("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        writeBytes(place("home/.asoundrc"), "pcm.!default { type null }\n");
        writeBytes(place("config/speechd.conf"),
                   "AudioOutputMethod \"alsa\"\n"
                   "LogLevel 5\n"
                   "AddModule \"espeak-ng\" \"sd_espeak-ng\" \"espeak-ng.conf\"\n"
                   "DefaultModule espeak-ng\n");

        QProcess start;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), place("home"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), place("run"));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), place("cache"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), place("config"));
        start.setProcessEnvironment(environment);
        start.setProcessChannelMode(QProcess::MergedChannels);
        // A daemon: the command ends once it runs. Left behind by a test that crashed, it ends
        // by itself a minute after its last client.
        start.start(server, {"-d", "-t", "60", "-C", place("config"), "-L", place("log"), "-P",
                             place("pid")});
        expect(start.waitForFinished(20000) && start.exitCode() == 0,
               QStringLiteral("speech-dispatcher did not start: ") +
                   QString::fromLocal8Bit(start.readAll().right(2000)));
        waitFor([&] { return QFileInfo::exists(socket()) && pid() > 0; }, 10000,
                QStringLiteral("the speech server's socket"));
    }
    ~SpeechServer() {
        if (pid() > 0)
            ::kill(pid(), SIGTERM);
    }
    SpeechServer(const SpeechServer&) = delete;
    SpeechServer& operator=(const SpeechServer&) = delete;

    QString address() const { return QStringLiteral("unix_socket:") + socket(); }
    // The texts given to the server to say, in order.
    QStringList queued() const {
        static const QRegularExpression queueing(
            QStringLiteral("Queueing message \\|(.*)\\| with"));
        QStringList texts;
        for (const QRegularExpressionMatch& match : queueing.globalMatch(log()))
            texts.append(match.captured(1));
        return texts;
    }
    // The languages its clients asked for, in order.
    QStringList languages() const {
        static const QRegularExpression set(QStringLiteral("DATA:\\|SET SELF LANGUAGE (\\S+)"));
        QStringList names;
        for (const QRegularExpressionMatch& match : set.globalMatch(log()))
            names.append(match.captured(1));
        return names;
    }

private:
    QString place(const char* name) const { return folder.filePath(QLatin1String(name)); }
    QString socket() const {
        return place("run") + QStringLiteral("/speech-dispatcher/speechd.sock");
    }
    pid_t pid() const { return fileBytes(place("pid")).trimmed().toInt(); }
    QString log() const {
        return QString::fromUtf8(
            fileBytes(place("log") + QStringLiteral("/speech-dispatcher.log")));
    }

    QTemporaryDir folder;
};

// What of Qt TextToSpeech the process has mapped.
QStringList speechLibraries(qint64 pid) {
    QStringList found;
    const QString maps = QString::fromUtf8(fileBytes(QStringLiteral("/proc/%1/maps").arg(pid)));
    for (const QString& line : maps.split(u'\n'))
        if (line.contains(QLatin1String("TextToSpeech")) || line.contains(QLatin1String("speechd")))
            found.append(line.section(u' ', -1));
    found.removeDuplicates();
    return found;
}

// The programs that the process has started, by the name of their file.
QStringList childPrograms(qint64 pid) {
    QStringList names;
    const QString children =
        QString::fromLatin1(fileBytes(QStringLiteral("/proc/%1/task/%1/children").arg(pid)));
    for (const QString& child : children.split(u' ', Qt::SkipEmptyParts))
        names.append(
            QFileInfo(QStringLiteral("/proc/%1/exe").arg(child)).symLinkTarget().section(u'/', -1));
    return names;
}

Question questionOnShow(const Session& session, const QList<Picture>& pictures) {
    return *waitFor(
        [&] {
            return readQuestion(session.screenshot(), session.onScreen(kPanel3), kPanel3Colour,
                                pictures);
        },
        kNextQuestionMs, QStringLiteral("the question on show"));
}

// A wrong answer to a level-1 question, by the keys marked with its digit, then Enter.
int answerWrong(Session& session, const Question& question) {
    const int wrong = question.quantity % 9 + 1;
    // The keys marked 1 to 9 are keycodes 10 to 18.
    session.key(QString::number(9 + wrong));
    session.key(QStringLiteral("Return"));
    return wrong;
}

int linesWith(const QByteArray& output, const QByteArray& text) {
    int count = 0;
    for (const QByteArray& line : output.split('\n'))
        count += line.contains(text) ? 1 : 0;
    return count;
}
} // namespace

class TestSpeech : public QObject {
    Q_OBJECT

private slots:
    void heardThroughTheSpeechServer();
    void silentWithoutAServer();
    void voiceSaysTheLatestOnly();
};

void TestSpeech::heardThroughTheSpeechServer() {
    std::unique_ptr<SpeechServer> server;
    Session session;
    QList<Picture> pictures;
    QVERIFY(QDir().mkpath(dataFolderIn(session.folder())));
    writeBytes(dataFolderIn(session.folder()) + u'/' + kPupil, registered(1));
    QElapsedTimer seriesClock;
    Question question;
    QVERIFY_THROWS_NO_EXCEPTION([&] {
        server = std::make_unique<SpeechServer>();
        session.setEnvironment(QStringLiteral("SPEECHD_ADDRESS"), server->address());
        // One right answer first: it says nothing.
        pictures = playRightAnswers(session, kPupil, 1);
        seriesClock.start();
        question = questionOnShow(session, pictures);
    }());
    QCOMPARE(speechLibraries(session.programId()), QStringList());
    // Ready since "JOUER", saying nothing yet.
    QCOMPARE(childPrograms(session.programId()), QStringList{"constellation-voix"});
    QCOMPARE(server->queued(), QStringList());

    const QString number = kWords.value(question.quantity - 1);
    qint64 heardMs = 0;
    QVERIFY_THROWS_NO_EXCEPTION([&] {
        answerWrong(session, question);
        QElapsedTimer sinceEnter;
        sinceEnter.start();
        waitFor([&] { return !server->queued().isEmpty(); }, kHeardMs,
                QStringLiteral("a text at the speech server"));
        heardMs = sinceEnter.elapsed();
    }());
    QCOMPARE(server->queued(), QStringList{number});
    QVERIFY2(heardMs <= kFirstNumberMs, qPrintable(QStringLiteral("%1 ms").arg(heardMs)));
    QVERIFY2(server->languages().last().startsWith(QLatin1String("fr")),
             qPrintable(server->languages().join(u' ')));
    // The voice is a program of its own: the pupils' program still has nothing of it.
    QCOMPARE(childPrograms(session.programId()), QStringList{"constellation-voix"});
    QCOMPARE(speechLibraries(session.programId()), QStringList());

    QVERIFY_THROWS_NO_EXCEPTION([&] {
        waitFor([&] { return !session.shownWindows(kMessageBox).isEmpty(); },
                kSeriesMs - int(seriesClock.elapsed()) + 10000,
                QStringLiteral("the end of the series"));
        waitFor([&] { return server->queued().size() == 2; }, 5000, QStringLiteral("the end said"));
    }());
    QCOMPARE(server->queued(), (QStringList{number, kEnd}));
    QCOMPARE(linesWith(session.programOutput(), "pas de voix"), 0);
}

void TestSpeech::silentWithoutAServer() {
    Session session;
    QList<Picture> pictures;
    QVERIFY(QDir().mkpath(dataFolderIn(session.folder())));
    writeBytes(dataFolderIn(session.folder()) + u'/' + kPupil, registered(1));
    QVERIFY_THROWS_NO_EXCEPTION([&] {
        pictures = playRightAnswers(session, kPupil, 0);
        // Two wrong answers: each brings its next question after its pause, as without speech.
        std::optional<Question> question = questionOnShow(session, pictures);
        for (int i = 0; i < 2; ++i) {
            answerWrong(session, *question);
            question = waitForQuestionAfter(session, pictures, question, kNextQuestionMs);
        }
        waitFor([&] { return linesWith(session.programOutput(), "pas de voix") > 0; }, 10000,
                QStringLiteral("the line that says why there is no voice"));
    }());
    const QByteArray output = session.programOutput();
    QCOMPARE(linesWith(output, "pas de voix"), 1);
    QVERIFY2(output.contains("constellation : pas de voix : la parole ne démarre pas"),
             output.constData());
    QCOMPARE(session.shownWindows(kMessageBox), QStringList());
}

// The voice's program alone: what waits while its engine starts is said only if it is the latest
// line, and an empty line drops what waits before it.
void TestSpeech::voiceSaysTheLatestOnly() {
    std::unique_ptr<SpeechServer> server;
    QVERIFY_THROWS_NO_EXCEPTION(server = std::make_unique<SpeechServer>());
    QProcess voice;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("SPEECHD_ADDRESS"), server->address());
    voice.setProcessEnvironment(environment);
    voice.start(QStringLiteral(VOICE_EXE), {});
    QVERIFY(voice.waitForStarted(5000));
    // Written before its engine can have started: read together once it has.
    voice.write("un\ndeux\n");
    QVERIFY(voice.waitForBytesWritten(5000));
    QVERIFY_THROWS_NO_EXCEPTION(waitFor([&] { return !server->queued().isEmpty(); }, kHeardMs,
                                        QStringLiteral("a text at the speech server")));
    voice.write("trois\n\n");
    QVERIFY(voice.waitForBytesWritten(5000));
    voice.write("quatre\n");
    QVERIFY(voice.waitForBytesWritten(5000));
    QVERIFY_THROWS_NO_EXCEPTION(waitFor([&] { return server->queued().size() >= 2; }, 5000,
                                        QStringLiteral("a second text at the speech server")));
    QCOMPARE(server->queued(), (QStringList{"deux", "quatre"}));
    voice.closeWriteChannel();
    QVERIFY(voice.waitForFinished(5000));
    QCOMPARE(voice.exitStatus(), QProcess::NormalExit);
    QCOMPARE(voice.exitCode(), 0);
    QCOMPARE(voice.readAllStandardError(), QByteArray());
}

QTEST_GUILESS_MAIN(TestSpeech)
#include "tst_e2e_speech.moc"
