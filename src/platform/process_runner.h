#pragma once

#include "cancel_token.h"

#include <QString>
#include <QStringList>

namespace platform {

// How long the run waits for one archiver program before it ends its process group.
inline constexpr int kArchiverWaitLimitMs = 100000;

struct ProcessRequest {
    QString program;          // absolute path of the archiver (see FindProgram)
    QStringList arguments;    // without the program itself
    QString workingDirectory; // the dropped folder
    QString logFile;          // stdout and stderr of the archiver; outside the dropped folder
    QString launcherPath;     // our launcher, which reports the archiver's own resource usage
    int waitLimitMs = kArchiverWaitLimitMs;
};

struct ProcessResult {
    enum class End {
        Exited,      // exitCode holds the status
        Signalled,   // the archiver died of termSignal
        TimedOut,    // still running at the bound; its process group was ended
        Cancelled,   // the cancel token fired; its process group was ended
        StartFailed, // the launcher or the archiver could not be started; error says why
    };
    End end = End::StartFailed;
    int exitCode = -1;
    int termSignal = 0;
    QString error;
    qint64 wallMs = 0;    // from just before the start to the end of the wait (monotonic)
    qint64 userCpuUs = 0; // the archiver's own CPU times and peak memory, from its wait4
    qint64 sysCpuUs = 0;
    qint64 peakRssKb = 0;
};

// Starts the archiver through the launcher in its own process group (stdin from /dev/null,
// stdout and stderr to the log file) and waits for it, at most waitLimitMs. Never waits for any
// child but its own.
ProcessResult RunProcess(const ProcessRequest& request, CancelToken* cancel = nullptr);

// A bare name is looked up in the program folder, then in the absolute folders of PATH (never in
// the current or the dropped folder); a name with a slash is taken as written. Returns the
// absolute path of an executable file, or the empty text.
QString FindProgram(const QString& name, const QString& programFolder);

// The launcher next to the running executable.
QString DefaultLauncherPath();

} // namespace platform
