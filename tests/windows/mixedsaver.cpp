// SPDX-License-Identifier: GPL-3.0-or-later
// One computer of a mixed classroom, built for Linux and for Windows: reads a pupil's results
// file, waits for the instant given, takes the pupil's presence or is refused it, saves one
// series as the pupils' program does, keeps the presence a while longer, and says on standard
// output whether it held the pupil ("late" when it came after the instant).
//   mixedsaver DATA_FOLDER PUPIL SERIES_LINE INSTANT_MS COMPUTER
#include "presence.h"
#include "resultsfile.h"
#include "resultsmerge.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QThread>
#include <cstdio>

namespace {
constexpr qint64 kHeldMs = 1500;
} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 6) {
        std::fputs("usage: mixedsaver DATA_FOLDER PUPIL SERIES_LINE INSTANT_MS COMPUTER\n", stderr);
        return 2;
    }
    const QString& folder = arguments[1];
    const QString& pupil = arguments[2];
    const QString path = folder + pupil;
    const ResultsFile known = readResultsFile(path);
    const QByteArray content =
        recordedForm(known.level, known.lines.mid(kHeadingLine), arguments[3]);

    const qint64 instant = arguments[4].toLongLong();
    if (const qint64 late = QDateTime::currentMSecsSinceEpoch() - instant; late > 0) {
        std::printf("late by %lld ms\n", static_cast<long long>(late));
        return 1;
    }
    while (QDateTime::currentMSecsSinceEpoch() < instant)
        QThread::usleep(200);

    PresenceKeeper presence;
    presence.computer = arguments[5];
    presence.pid = QCoreApplication::applicationPid();
    const std::optional<PresenceStamp> holder = presence.claim(folder, pupil);
    EarlierSave earlier;
    saveMerged(path, known.lines, content, earlier);
    // Held past the other's claim, as a pupil's program holds it for the session.
    while (QDateTime::currentMSecsSinceEpoch() < instant + kHeldMs)
        QThread::usleep(1000);
    presence.release();
    std::printf("%s\n",
                holder ? qPrintable(QStringLiteral("held by ") + holder->computer) : "taken");
    return 0;
}
