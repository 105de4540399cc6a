// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/process_runner.h"

#include "common/fd_io.h"
#include "platform/launch_messages.h"
#include "platform/launcher_process.h"
#include "platform/steady_clock.h"
#include "platform/wait_readable.h"

#include <QCoreApplication>

#include <sys/wait.h>

namespace platform {
namespace {

static_assert(kOutputTailBytes == static_cast<int>(kLaunchTailBytes));

// How long a launcher gets to end a row when asked, or to end itself, before it is killed.
constexpr int kLauncherGraceMs = 2000;
// Within it, the launcher gives what it ends a grace between SIGTERM and SIGKILL.
static_assert(kLaunchTermGraceMs * 4 <= kLauncherGraceMs);

ProcessResult Failed(ProcessResult::End end, const QString& error) {
    ProcessResult result;
    result.end = end;
    result.error = error;
    return result;
}

QString LauncherDiedText(int status) {
    const QString died = QCoreApplication::translate("platform", "ランチャーが異常終了しました");
    if (WIFSIGNALED(status))
        return died +
               QCoreApplication::translate("platform", "（シグナル %1）").arg(WTERMSIG(status));
    return died +
           QCoreApplication::translate("platform", "（終了コード %1）").arg(WEXITSTATUS(status));
}

// What the launcher cannot take: a relative program (it would be looked up in the working
// folder), a NUL inside a word, a request beyond what it reads.
QString RequestProblem(const ProcessRequest& request, const QByteArray& message) {
    if (!request.program.startsWith(QLatin1Char('/')))
        return QCoreApplication::translate("platform", "プログラムが見つかりません: %1")
            .arg(request.program);
    const QStringList words =
        QStringList{request.workingDirectory, request.program} + request.arguments;
    for (const QString& word : words)
        if (word.contains(QChar(0)))
            return QCoreApplication::translate("platform",
                                               "プログラムの引数に使えない文字があります");
    if (message.size() > qsizetype(sizeof(LaunchRequestHeader) + kLaunchRequestMaxBytes))
        return QCoreApplication::translate("platform", "プログラムを起動できません: %1")
            .arg(ErrnoText(E2BIG));
    return QString();
}

} // namespace

struct Launcher::Impl {
    QString path;
    LauncherProcess process;

    bool Send(const QByteArray& message, QString* error);
    ProcessResult Receive();
    ProcessResult EndRow(ProcessResult::End end, qint64 startNs);
};

// A launcher that died between rows only shows when its command pipe is found closed; a fresh
// one then takes the row.
bool Launcher::Impl::Send(const QByteArray& message, QString* error) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!process.running() && !StartLauncherProcess(path, &process, error))
            return false;
        if (WriteAllWithoutSigpipe(process.command.get(), message.constData(),
                                   static_cast<std::size_t>(message.size())))
            return true;
        KillLauncherProcess(&process);
    }
    *error = QCoreApplication::translate("platform", "ランチャーに依頼を送れません");
    return false;
}

ProcessResult Launcher::Impl::Receive() {
    LaunchReport report;
    QByteArray tail;
    if (ReadLaunchReport(process.report.get(), &report, &tail))
        return ResultFromReport(report, std::move(tail));
    return Failed(ProcessResult::End::LauncherFailed,
                  LauncherDiedText(KillLauncherProcess(&process)));
}

// Asks the launcher to end the program and all it left. A program that ended by itself just
// before keeps its own result; a launcher that does not answer is killed with its group.
ProcessResult Launcher::Impl::EndRow(ProcessResult::End end, qint64 startNs) {
    const QByteArray request = EncodeEndRequest();
    LaunchReport report;
    QByteArray tail;
    if (WriteAllWithoutSigpipe(process.command.get(), request.constData(),
                               static_cast<std::size_t>(request.size())) &&
        WaitReadable(process.report.get(), SteadyNowNs() + qint64(kLauncherGraceMs) * 1000000,
                     nullptr) == WaitEnd::Readable &&
        ReadLaunchReport(process.report.get(), &report, &tail)) {
        ProcessResult result = ResultFromReport(report, std::move(tail));
        if (report.endedOnRequest != 0) {
            result.end = end;
            result.exitCode = -1;
            result.termSignal = 0;
        }
        return result;
    }
    KillLauncherProcess(&process);
    ProcessResult result = Failed(
        end, QCoreApplication::translate("platform", "ランチャーが応答しないため終了させました"));
    result.wallNs = SteadyNowNs() - startNs; // our own span, the launcher's being lost
    return result;
}

Launcher::Launcher(QString launcherPath) : m_impl(std::make_unique<Impl>()) {
    m_impl->path = launcherPath.isEmpty() ? DefaultLauncherPath() : std::move(launcherPath);
}

Launcher::~Launcher() {
    CloseLauncherProcess(&m_impl->process, kLauncherGraceMs);
}

ProcessResult Launcher::Run(const ProcessRequest& request, CancelToken* cancel) {
    const QByteArray message = EncodeRunRequest(request);
    const QString problem = RequestProblem(request, message);
    if (!problem.isEmpty())
        return Failed(ProcessResult::End::StartFailed, problem);
    if (cancel && cancel->IsCancelled())
        return Failed(ProcessResult::End::Cancelled, QString());
    const qint64 startNs = SteadyNowNs();
    QString error;
    if (!m_impl->Send(message, &error))
        return Failed(ProcessResult::End::LauncherFailed, error);
    const qint64 deadlineNs = startNs + qint64(request.waitLimitMs) * 1000000;
    switch (WaitReadable(m_impl->process.report.get(), deadlineNs, cancel)) {
    case WaitEnd::Readable:
        return m_impl->Receive();
    case WaitEnd::TimedOut:
        return m_impl->EndRow(ProcessResult::End::TimedOut, startNs);
    case WaitEnd::Cancelled:
        break;
    }
    return m_impl->EndRow(ProcessResult::End::Cancelled, startNs);
}

qint64 Launcher::LauncherPid() const {
    return m_impl->process.running() ? m_impl->process.pid : -1;
}

ProcessResult RunProcess(const ProcessRequest& request, CancelToken* cancel,
                         const QString& launcherPath) {
    Launcher launcher(launcherPath);
    return launcher.Run(request, cancel);
}

} // namespace platform
