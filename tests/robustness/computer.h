// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One computer of a class for the robustness tests: the real window in a process of its own
// (sharer.cpp), driven line by line. The program that includes this defines ROBUST_SHARER.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// One computer: the sharer in the class's working folder, under its own name.
class Computer {
public:
    // `wrapper`: a command that runs the sharer, with its environment.
    Computer(const QString& workingFolder, const QString& name, const QStringList& wrapper = {},
             const QProcessEnvironment& extra = {}) {
        process.setWorkingDirectory(workingFolder);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(extra);
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QStringList arguments = wrapper.mid(1);
        arguments << QStringLiteral(ROBUST_SHARER) << name;
        process.start(wrapper.isEmpty() ? QStringLiteral(ROBUST_SHARER) : wrapper.first(),
                      wrapper.isEmpty() ? QStringList{name} : arguments);
        started = process.waitForStarted(10000) && reply() == u"ready";
    }
    ~Computer() {
        send(QStringLiteral("quit"));
        if (!process.waitForFinished(10000))
            process.kill();
    }

    void send(const QString& command) {
        process.write(command.toUtf8() + '\n');
        process.waitForBytesWritten(1000);
    }
    // The command's answer, or "<no answer>" after 30 s (the sharer's own waits are 20 s at
    // most); message boxes shown on the way in `boxes`.
    QString reply() {
        for (;;) {
            while (!process.canReadLine())
                if (!process.waitForReadyRead(30000))
                    return QStringLiteral("<no answer>");
            const QString line = QString::fromUtf8(process.readLine()).chopped(1);
            if (!line.startsWith(u"box: "))
                return line;
            boxes.append(line.mid(5));
        }
    }
    QString run(const QString& command) {
        send(command);
        return reply();
    }

    QProcess process;
    bool started = false;
    QStringList boxes;
};
