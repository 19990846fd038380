// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Whether the test runs as root, which may mount a disk and reads and writes whatever the
// permissions say.

#include <unistd.h>

inline bool isRoot() {
    return geteuid() == 0;
}
