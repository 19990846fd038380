// SPDX-License-Identifier: GPL-3.0-or-later
// The pupil's presence on a shared data folder: taken at each choice of a pupil, renewed by the
// heartbeat, given back at each way out, so that a pupil plays on one computer at a time. The
// file work runs on the share's thread, in order with the saves.
#include "presence.h"
#include "historylist.h"
#include "messagebox.h"
#include "messages.h"
#include "playername.h"
#include "tform1.h"

#include <QFrame>
#include <QPushButton>
#include <memory>

namespace {
struct ClaimJob {
    std::optional<PresenceStamp> holder;
    bool late = false;
};
} // namespace

TForm1::Claim TForm1::claimPresence(const QString& name) {
    const auto job = std::make_shared<ClaimJob>();
    const auto work = [job, keeper = presence, folder = state.repertoire, name]() mutable {
        if (name == keeper.pupil())
            return;
        keeper.release();
        if (playerFileExists(folder, name))
            job->holder = keeper.claim(folder, name);
    };
    const auto done = [this, job, name](std::exception_ptr failure) {
        if (failure)
            std::rethrow_exception(failure);
        if (job->holder)
            refuse(name, *job->holder, job->late);
    };
    if (share.run(work, done))
        return job->holder ? Claim::Refused : Claim::Taken;
    job->late = true;
    shareLate();
    return Claim::Late;
}

void TForm1::refuse(const QString& name, const PresenceStamp& holder, bool late) {
    // Told late, once the pupil chose another, it is no longer her choice that is refused; and
    // a series under way is kept, to be recorded with the other computer's.
    if (late && (name != state.joueur || Entree->isHidden())) {
        if (name == state.joueur)
            showMessage(this, refusalText(name, holder));
        return;
    }
    ListBox1->clear();
    state.forgetPlayer();
    historyUnread = false;
    playerFileFound = false;
    BitBtn1->setEnabled(false);
    // Choosing the pupil again, once the other computer lets go, is a change of the chooser.
    showChooserPrompt();
    showMessage(this, refusalText(name, holder));
}

void TForm1::releasePresence() {
    share.run([keeper = presence]() mutable { keeper.release(); });
}

void TForm1::heartbeat() {
    presence.renew();
    // What waits for the folder since a failure.
    retryPending();
}
