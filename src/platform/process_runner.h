// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/cancel_token.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

namespace platform {

// How long the run waits for one archiver program before it ends it and all it started.
inline constexpr int kArchiverWaitLimitMs = 100000;
// How much of an archiver's stdout and stderr is kept: the end of it, for the failure detail.
inline constexpr int kOutputTailBytes = 64 * 1024;

struct ProcessRequest {
    QString program;          // absolute path of the archiver (see FindProgram)
    QStringList arguments;    // without the program itself
    QString workingDirectory; // the dropped folder
    int waitLimitMs = kArchiverWaitLimitMs;
};

struct ProcessResult {
    enum class End {
        Exited,         // exitCode holds the status
        Signalled,      // the archiver died of termSignal
        TimedOut,       // still running at the bound; it and its descendants were ended
        Cancelled,      // the cancel token fired; it and its descendants were ended
        StartFailed,    // the archiver could not be started; error says why
        LauncherFailed, // our launcher could not be started, or died during the row
    };
    End end = End::StartFailed;
    int exitCode = -1;
    int termSignal = 0;
    QString error;
    // The launcher's own fork -> wait4 span on the steady clock; -1 when nothing ran.
    qint64 wallNs = -1;
    // The archiver's own CPU times and peak memory, from its wait4 rusage; -1 when unknown.
    qint64 userCpuUs = -1;
    qint64 sysCpuUs = -1;
    qint64 peakRssKb = -1;
    QByteArray outputTail;    // the last kOutputTailBytes of its stdout and stderr
    int descendantsEnded = 0; // processes it left running, ended by the launcher after it
};

// Our launcher, started once and kept for many programs, one after the other: it is a child
// subreaper, forks and execs each program (argument vector, no shell, stdin from /dev/null, the
// working directory given) and times it itself; whatever the program leaves running is ended
// before Run returns. A launcher that dies fails the row it ran; the next Run starts a new one.
// One thread at a time.
class Launcher {
public:
    explicit Launcher(QString launcherPath = QString()); // empty: DefaultLauncherPath()
    ~Launcher();                                         // ends the launcher
    Launcher(const Launcher&) = delete;
    Launcher& operator=(const Launcher&) = delete;

    ProcessResult Run(const ProcessRequest& request, CancelToken* cancel = nullptr);

    // The launcher's process id while one is running, else -1.
    qint64 LauncherPid() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// One program through a launcher of its own.
ProcessResult RunProcess(const ProcessRequest& request, CancelToken* cancel = nullptr,
                         const QString& launcherPath = QString());

// A bare name is looked up in the program folder, then in the absolute folders of PATH (never in
// the current or the dropped folder); a name with a slash is taken as written. Returns the
// absolute path of an executable file, or the empty text.
QString FindProgram(const QString& name, const QString& programFolder);

// The launcher next to the running executable, else in the install's libexec/kalvento; when
// neither is there, the path beside the executable (so that the failure names it).
QString DefaultLauncherPath();

} // namespace platform
