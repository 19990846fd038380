// SPDX-License-Identifier: GPL-3.0-or-later
// One computer of a class on a shared data folder: the window, driven by commands read from its
// input one line at a time, so that a test can give two of them the same command at the same
// instant. Each command answers one line once it is done; message boxes are closed as they open
// and their texts are answered too, as "box: TEXT". tst_robust_share starts it in the working
// folder that holds the data folder.
//
//   choose NAME    the pupil typed in the chooser: "loaded", or "refused" when her file is
//                  not shown (another computer plays for her, or NAME is no pupil, or the
//                  share has not answered yet)
//   shown          the same for the pupil chosen, once the share answered
//   play POINTS    "JOUER", "Commencer", and POINTS right answers: "playing"
//   answer COUNT   COUNT right answers, each with its pause: "answered"
//   beat           a tick of the presence's heartbeat: "beaten"
//   renewed        waits up to 5 s for the heartbeat's file work: "renewed" or "still renewing"
//   change         "Changer de joueur": "recorded", or "error: MESSAGE"
//   silent         a tick of the clock that tells the share does not answer: "ticked"
//   settled        waits up to 20 s for the share to answer every file work: "settled" or
//                  "still waiting"
//   quit           the window closes without another word

#include "errors.h"
#include "historylist.h"
#include "testsupport.h"
#include "tform1.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QPushButton>
#include <iostream>
#include <string>

namespace {

void answer(const QString& line) {
    std::cout << line.toStdString() << std::endl;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    TForm1 form;
    if (argc > 1)
        form.presence.computer = QString::fromLocal8Bit(argv[1]);
    MessageBoxCloser boxes;
    answer(QStringLiteral("ready"));
    for (std::string input; std::getline(std::cin, input);) {
        const QString line = QString::fromStdString(input);
        const QString command = line.section(u' ', 0, 0);
        const QString argument = line.section(u' ', 1);
        QString result;
        try {
            if (command == u"choose" || command == u"shown") {
                if (command == u"choose")
                    form.ComboBox1->setEditText(argument);
                const bool shown = form.ListBox1->count() > 0 &&
                                   (command == u"shown" || form.state.joueur == argument);
                result = shown ? QStringLiteral("loaded") : QStringLiteral("refused");
            } else if (command == u"play") {
                form.BitBtn1->click();
                form.commence->click();
                form.state.score = argument.toInt();
                result = QStringLiteral("playing");
            } else if (command == u"answer") {
                for (int i = 0; i < argument.toInt(); ++i) {
                    form.Edit1->setText(QString::number(form.state.nombre));
                    form.BitBtn5->click();
                    for (int tick = 0; tick < 5; ++tick)
                        form.Timer3Timer();
                }
                result = QStringLiteral("answered");
            } else if (command == u"beat") {
                form.heartbeat();
                result = QStringLiteral("beaten");
            } else if (command == u"renewed") {
                result = form.presence.waitForRenewal(5000) ? QStringLiteral("renewed")
                                                            : QStringLiteral("still renewing");
            } else if (command == u"change") {
                form.MenuItem6Click();
                result = QStringLiteral("recorded");
            } else if (command == u"silent") {
                form.shareTimerTimer();
                result = QStringLiteral("ticked");
            } else if (command == u"settled") {
                QDeadlineTimer deadline(20000);
                while (!form.share.idle() && !deadline.hasExpired())
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
                result =
                    form.share.idle() ? QStringLiteral("settled") : QStringLiteral("still waiting");
            } else if (command == u"quit") {
                break;
            } else {
                result = "unknown command: " + line;
            }
        } catch (const AppError& error) {
            result = "error: " + error.message();
        }
        for (const QString& text : boxes.texts)
            answer("box: " + text);
        boxes.texts.clear();
        answer(result);
    }
    form.presence.release();
    return 0;
}
