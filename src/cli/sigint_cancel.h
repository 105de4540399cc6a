// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <csignal>

namespace platform {
class CancelToken;
}

// While it lives, SIGINT (Ctrl-C) cancels the token: the running archiver and what it started
// are ended and the rows not yet run are not run. The handler only calls CancelToken::Cancel(),
// which is async-signal-safe. It is installed for one signal only: a second Ctrl-C ends the
// program at once. One at a time.
class SigintCancel {
public:
    explicit SigintCancel(platform::CancelToken& token);
    ~SigintCancel();
    SigintCancel(const SigintCancel&) = delete;
    SigintCancel& operator=(const SigintCancel&) = delete;

private:
    struct sigaction m_previous {};
};
