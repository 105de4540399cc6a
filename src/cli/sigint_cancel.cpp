// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/sigint_cancel.h"

#include "platform/cancel_token.h"

#include <atomic>
#include <cerrno>

namespace {

// Turns a SIGINT into a Cancel() on the token kept here: the constructor stores the token before
// it installs the handler, and the destructor puts the old action back before it drops the token.
std::atomic<platform::CancelToken*> g_token{nullptr};
static_assert(std::atomic<platform::CancelToken*>::is_always_lock_free);

void OnSigint(int) {
    // Cancel() may change errno, which the interrupted code may still have to read.
    const int savedErrno = errno;
    if (platform::CancelToken* token = g_token.load())
        token->Cancel();
    errno = savedErrno;
}

} // namespace

SigintCancel::SigintCancel(platform::CancelToken& token) {
    g_token.store(&token);
    struct sigaction action {};
    action.sa_handler = OnSigint;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    sigaction(SIGINT, &action, &m_previous);
}

SigintCancel::~SigintCancel() {
    sigaction(SIGINT, &m_previous, nullptr);
    g_token.store(nullptr);
}
