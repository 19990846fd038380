// SPDX-License-Identifier: GPL-3.0-or-later
#include "voice.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <cstdio>
#ifndef _WIN32
#include <csignal>
#include <sys/prctl.h>
#endif

namespace {
// Beside the program in the build; in the library's folder once installed.
QString speakerProgram() {
#ifdef _WIN32
    const QString folder = QCoreApplication::applicationDirPath();
#else
    const QString folder = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
#endif
    const QString name = QStringLiteral(VOICE_PROGRAM_NAME);
    for (const QString& place :
         {folder + u'/' + name,
          folder + QStringLiteral("/" VOICE_PROGRAM_INSTALLED_FOLDER "/") + name}) {
        if (QFileInfo(place).isExecutable())
            return place;
    }
    return {};
}
} // namespace

Voice::~Voice() {
    if (!speaker)
        return;
    // Its end now is this program's, not a fault to report.
    speaker->disconnect();
    // Its input closed, the speaker ends by itself; one that hangs is ended.
    speaker->closeWriteChannel();
    if (!speaker->waitForFinished(100)) {
        speaker->kill();
        speaker->waitForFinished();
    }
    delete speaker;
}

void Voice::prepare() {
    if (!silent && !speaker)
        start();
}

void Voice::say(const QString& text) {
    prepare();
    if (silent)
        return;
    // One line per text; the speaker says only the latest it has.
    QString line = text;
    line.replace(u'\n', u' ');
    speaker->write(line.toUtf8() + '\n');
    handedOver = true;
}

void Voice::withdraw() {
    // An empty line: nothing to say after all, if the speaker has not yet started on the text.
    if (handedOver && !silent)
        speaker->write("\n");
    handedOver = false;
}

void Voice::start() {
    const QString program = speakerProgram();
    if (program.isEmpty()) {
        giveUp(QStringLiteral(VOICE_PROGRAM_NAME " est introuvable"));
        return;
    }
    speaker = new QProcess;
    // Its own reasons for having no voice go to this program's standard error.
    speaker->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    speaker->setStandardOutputFile(QProcess::nullDevice());
#ifndef _WIN32
    speaker->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
#endif
    // A write to a speaker that has just ended fails too; it has said why itself.
    QObject::connect(speaker, &QProcess::errorOccurred, speaker,
                     [this](QProcess::ProcessError error) {
                         if (error == QProcess::FailedToStart && !silent)
                             giveUp(QStringLiteral(VOICE_PROGRAM_NAME " n'a pas pu être lancé"));
                     });
    QObject::connect(speaker, &QProcess::finished, speaker,
                     [this](int, QProcess::ExitStatus status) {
                         // An exit of its own has said why; a crash has not.
                         if (status == QProcess::CrashExit && !silent)
                             giveUp(QStringLiteral(VOICE_PROGRAM_NAME " s'est arrêté"));
                         silent = true;
                     });
    speaker->start(program, {});
}

void Voice::giveUp(const QString& why) {
    silent = true;
    std::fprintf(stderr, "constellation : pas de voix : %s\n", qUtf8Printable(why));
    std::fflush(stderr);
}
