// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace platform {
class CancelToken;
}

// While it lives, the first of SIGINT (Ctrl-C), SIGTERM and SIGHUP (the terminal gone) cancels the
// token: the running archiver and what it started are ended and the rows not yet run are not run.
// The handler only puts the three back as they were and calls CancelToken::Cancel(), both
// async-signal-safe; so a second signal, of any of them, ends the program at once. A signal that
// was ignored when it started (nohup) stays ignored. One at a time.
class StopSignals {
public:
    explicit StopSignals(platform::CancelToken& token);
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The signal that came first; 0 while none has.
    int received() const;
};
