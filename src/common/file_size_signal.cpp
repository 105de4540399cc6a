// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/file_size_signal.h"

#include <signal.h>

// Turns SIGXFSZ from its default to ignored, leaving any other disposition as found.
void IgnoreFileSizeSignal() {
    struct sigaction current {};
    if (sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
        signal(SIGXFSZ, SIG_IGN);
}
