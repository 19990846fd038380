// SPDX-License-Identifier: GPL-3.0-or-later
// The pupil's presence on a shared data folder: taken at each choice of a pupil, renewed by the
// heartbeat, given back at each way out, so that a pupil plays on one computer at a time.
#include "presence.h"
#include "historylist.h"
#include "messagebox.h"
#include "playername.h"
#include "tform1.h"

#include <QPushButton>

bool TForm1::claimPresence(const QString& name) {
    if (name == presence.pupil())
        return true;
    presence.release();
    const std::optional<PresenceStamp> holder = playerFileExists(state.repertoire, name)
                                                    ? presence.claim(state.repertoire, name)
                                                    : std::nullopt;
    if (!holder)
        return true;
    ListBox1->clear();
    state.forgetPlayer();
    historyUnread = false;
    BitBtn1->setEnabled(false);
    // Choosing the pupil again, once the other computer lets go, is a change of the chooser.
    showChooserPrompt();
    showMessage(this, refusalText(name, *holder));
    return false;
}

void TForm1::heartbeat() {
    presence.renew();
}
