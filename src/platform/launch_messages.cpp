// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/launch_messages.h"

#include "common/fd_io.h"
#include "platform/posix_helpers.h"

#include <QCoreApplication>

#include <sys/wait.h>

namespace platform {
namespace {

// Turns a process request into the bytes the launcher reads, and the launcher's report back into a
// ProcessResult. Both encoders fill a header and have Message put it before the body. On the way
// back ReadLaunchReport comes first, as it checks the magic and the tail length; ResultFromReport
// takes the fields as they are.
QByteArray Message(const LaunchRequestHeader& header, const QByteArray& body) {
    QByteArray message(reinterpret_cast<const char*>(&header), sizeof header);
    return message + body;
}

QString StartFailureText(LaunchStartStep step, int error) {
    const QString reason = ErrnoText(error);
    switch (step) {
    case LaunchStartStep::WorkingDirectory:
        return QCoreApplication::translate("platform", "作業フォルダを開けません: %1").arg(reason);
    case LaunchStartStep::OutputPipe:
        return QCoreApplication::translate("platform", "パイプを作れません: %1").arg(reason);
    case LaunchStartStep::Watch:
        return QCoreApplication::translate("platform", "プログラムの終了を待てません: %1")
            .arg(reason);
    default:
        return QCoreApplication::translate("platform", "プログラムを起動できません: %1")
            .arg(reason);
    }
}

} // namespace

QByteArray EncodeRunRequest(const ProcessRequest& request) {
    QByteArray body;
    // An empty folder or argument still adds its NUL, so the positions hold: folder "", program
    // "/bin/ls" and argument "-l" give 1 + 8 + 3 = 12 bytes and 3 words.
    for (const QString& word :
         QStringList{request.workingDirectory, request.program} + request.arguments) {
        body += NativeBytes(word);
        body += '\0';
    }
    LaunchRequestHeader header;
    header.kind = LaunchRequestKind::Run;
    header.words = static_cast<std::uint32_t>(2 + request.arguments.size());
    header.bytes = static_cast<std::uint32_t>(body.size());
    return Message(header, body);
}

QByteArray EncodeEndRequest() {
    LaunchRequestHeader header;
    // The header's bytes stay 0, as the launcher takes an End request with a body for a broken
    // channel.
    header.kind = LaunchRequestKind::End;
    return Message(header, QByteArray());
}

bool ReadLaunchReport(int fd, LaunchReport* report, QByteArray* tail) {
    // The tail length is checked before the resize, so a wrong report cannot set the size of the
    // buffer.
    if (!ReadFull(fd, report, sizeof *report) || report->magic != kLaunchReportMagic ||
        report->tailBytes > kLaunchTailBytes)
        return false;
    tail->resize(report->tailBytes);
    return ReadFull(fd, tail->data(), static_cast<std::size_t>(tail->size()));
}

ProcessResult ResultFromReport(const LaunchReport& report, QByteArray tail) {
    ProcessResult result;
    // This has to come before the wait status: one left at its default 0 would read as a normal
    // exit with code 0. The times and the tail are not passed on here.
    if (report.startErrno != 0) {
        result.end = ProcessResult::End::StartFailed;
        result.error = StartFailureText(report.startStep, report.startErrno);
        return result;
    }
    // A raw status of 256 is exit code 1 on Linux, and 9 is an end by signal 9.
    if (WIFEXITED(report.waitStatus)) {
        result.end = ProcessResult::End::Exited;
        result.exitCode = WEXITSTATUS(report.waitStatus);
    } else {
        result.end = ProcessResult::End::Signalled;
        result.termSignal = WTERMSIG(report.waitStatus);
    }
    result.wallNs = report.wallNs;
    result.userCpuUs = report.userCpuUs;
    result.sysCpuUs = report.sysCpuUs;
    result.peakRssKb = report.peakRssKb;
    result.outputTail = std::move(tail);
    result.descendantsEnded = report.descendantsEnded;
    return result;
}

} // namespace platform
