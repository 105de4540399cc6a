// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/stop_signals.h"

#include "platform/cancel_token.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <iterator>

namespace {

// Cancels a token on the first of these signals and remembers which one it was. The constructor
// fills the globals before it installs the handler; the handler restores the old actions, notes
// the signal and cancels. The destructor restores them too, then drops the token.
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kCount = int(std::size(kSignals));

// Written before the handler is installed, only read after.
struct sigaction g_previous[kCount];
std::atomic<platform::CancelToken*> g_token{nullptr};
std::atomic<int> g_received{0};
static_assert(std::atomic<platform::CancelToken*>::is_always_lock_free);
static_assert(std::atomic<int>::is_always_lock_free);

void PutBack() {
    for (int i = 0; i < kCount; ++i)
        sigaction(kSignals[i], &g_previous[i], nullptr);
}

// The other two are blocked while it runs, so one that comes meanwhile finds the defaults.
void OnStopSignal(int signalNumber) {
    const int savedErrno = errno;
    PutBack();
    int none = 0;
    // Stores the number only while 0 is there, so a later signal cannot replace the first.
    g_received.compare_exchange_strong(none, signalNumber);
    if (platform::CancelToken* token = g_token.load())
        token->Cancel();
    errno = savedErrno;
}

} // namespace

StopSignals::StopSignals(platform::CancelToken& token) {
    g_received.store(0);
    g_token.store(&token);
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    for (int sig : kSignals)
        sigaddset(&action.sa_mask, sig);
    action.sa_flags = SA_RESTART;
    // All three are saved before any handler goes in: a signal may come right after the first
    // install, and PutBack reads every entry.
    for (int i = 0; i < kCount; ++i)
        sigaction(kSignals[i], nullptr, &g_previous[i]);
    for (int i = 0; i < kCount; ++i)
        if (g_previous[i].sa_handler != SIG_IGN)
            sigaction(kSignals[i], &action, nullptr);
}

StopSignals::~StopSignals() {
    PutBack();
    g_token.store(nullptr);
}

int StopSignals::received() const {
    return g_received.load();
}
