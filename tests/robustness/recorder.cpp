// SPDX-License-Identifier: GPL-3.0-or-later
// Records series for one pupil through the window's handlers, over and over, until it is
// killed; prints nothing. Each series answers a few questions, right and wrong, and leaves one
// on show, so that each adds several lines to the pupil's journal, and each writes the pupil's
// presence file. tst_robust_kills starts it in a
// working folder that holds the pupil's file and kills it at random moments.
//
//   robust_recorder NAME [--named-temporaries]
//
// --named-temporaries refuses O_TMPFILE as a file system without it would (NFS, FAT, CIFS...):
// a save then has to create a named file before its content is complete.

#include "recording.h"
#include "tform1.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>

namespace {

// A seccomp filter: open() and openat() with O_TMPFILE fail with EOPNOTSUPP.
bool refuseUnnamedFiles() {
    constexpr unsigned int tmpfileBit = __O_TMPFILE & ~O_DIRECTORY;
    // The low half of the flags argument: args[1] for open(), args[2] for openat().
    constexpr unsigned int openFlags = offsetof(seccomp_data, args) + 1 * sizeof(__u64);
    constexpr unsigned int openatFlags = offsetof(seccomp_data, args) + 2 * sizeof(__u64);
    sock_filter code[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 2, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_open, 3, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, openatFlags),
        BPF_JUMP(BPF_JMP | BPF_JA, 1, 0, 0),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, openFlags),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, tmpfileBit, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EOPNOTSUPP & SECCOMP_RET_DATA)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program{static_cast<unsigned short>(std::size(code)), code};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &program) == 0;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 2)
        return 2;
    if (argc > 2 && QByteArray(argv[2]) == "--named-temporaries" && !refuseUnnamedFiles()) {
        std::perror("seccomp");
        return 2;
    }
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const QString name = QString::fromLocal8Bit(argv[1]);

    TForm1 form;
    // Half the answers are wrong: their numbers would be said, which is not what is tried here.
    form.speech.reset();
    for (int series = 1;; ++series) {
        // Chosen anew each round: "Changer de joueur" gave the presence back, and choosing
        // writes it again, so that kills land in that save too.
        form.ComboBox1->setEditText(QString());
        form.ComboBox1->setEditText(name);
        form.BitBtn1->click(); // JOUER
        form.commence->click();
        for (int question = 0; question < recording::kAnswers; ++question) {
            form.Edit1->setText(QString::number(form.state.nombre + question % 2));
            form.BitBtn5->click();
            for (int tick = 0; tick < 5; ++tick)
                form.Timer3Timer();
        }
        form.state.score = recording::scoreOf(series);
        form.MenuItem6->trigger(); // "Changer de joueur" records the series and reloads the file
    }
}
