// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A program of the build run to its end by a test, with what it printed.

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

struct ProcessRun {
    int exitCode =
        -1; // -1 when it did not exit by itself (a signal, or still running at the bound)
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    QByteArray out;
    QByteArray err;
};

// A started process waited for (it may have ended while the test ran its event loop); one still
// running at the bound is killed, one that could not start has exit code -1.
inline ProcessRun FinishProcess(QProcess& process, int timeoutMs = 120000) {
    ProcessRun run;
    if (process.state() != QProcess::NotRunning && !process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    if (process.error() == QProcess::FailedToStart)
        return run;
    run.exitStatus = process.exitStatus();
    if (run.exitStatus == QProcess::NormalExit)
        run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// Empty places, environment and file: the test's own folder and environment, stdout read into
// ProcessRun::out.
inline ProcessRun RunProcess(const QString& program, const QStringList& arguments,
                             const QString& workingDirectory = {},
                             const QProcessEnvironment& environment = {},
                             const QString& stdoutFile = {}, int timeoutMs = 120000) {
    QProcess process;
    if (!environment.isEmpty())
        process.setProcessEnvironment(environment);
    if (!workingDirectory.isEmpty())
        process.setWorkingDirectory(workingDirectory);
    if (!stdoutFile.isEmpty())
        process.setStandardOutputFile(stdoutFile);
    process.start(program, arguments);
    return FinishProcess(process, timeoutMs);
}
