// SPDX-License-Identifier: GPL-3.0-or-later
// Reads any bytes as the two ends of the launcher's pipes read them: as requests, the way
// kalvento-launcher reads its fd 3, and as reports, the way our side reads the launcher's fd 4.
//
// Input: any bytes; each reader gets all of them, from the start, through a descriptor of its own
// (a memfd, which ends where the bytes end, as a pipe whose writer has closed does).
//
// Rule: each reader takes one whole message at a time, never more, until it refuses one or the
// bytes end (the launcher's takes bytes too few for a header as our side having closed). A request
// taken is a Run with the folder, a program and the header's count of words, none holding a NUL, or
// an End without a body; a Run whose words are UTF-8 reads back the same after our side encodes it
// again. A report taken has our magic and exactly its tailBytes of tail, at most kLaunchTailBytes,
// and gives a result whatever its fields hold.

#include "platform/launch_messages.h"
#include "platform/launch_report.h"
#include "platform/launcher/launch_request.h"
#include "platform/posix_helpers.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>

namespace {

void Check(bool rule, const char* what) {
    if (!rule) {
        std::fprintf(stderr, "violated: %s\n", what);
        std::abort();
    }
}

// A descriptor that reads the bytes and then end-of-file.
int Feed(const void* data, size_t size) {
    const int fd = memfd_create("fuzz", MFD_CLOEXEC);
    Check(fd >= 0, "a memfd");
    Check(size == 0 || write(fd, data, size) == ssize_t(size), "the bytes go into the memfd");
    Check(lseek(fd, 0, SEEK_SET) == 0, "the memfd is read from its start");
    return fd;
}

off_t Offset(int fd) {
    return lseek(fd, 0, SEEK_CUR);
}

// Our side's encoding of the same words, read back by the launcher's reader.
void CheckRoundTrip(const launcher::Request& request) {
    platform::ProcessRequest again;
    again.workingDirectory = QString::fromUtf8(request.folder);
    again.program = QString::fromUtf8(request.argv.front());
    for (size_t i = 1; i < request.argv.size(); ++i)
        again.arguments << QString::fromUtf8(request.argv[i]);
    const QByteArray message = platform::EncodeRunRequest(again);
    const int fd = Feed(message.constData(), size_t(message.size()));
    launcher::Request read;
    Check(launcher::ReadRequest(fd, &read) == launcher::Received::Run, "our Run reads back");
    Check(read.folder == request.folder && read.argv == request.argv, "with the same words");
    close(fd);
}

bool AllUtf8(const launcher::Request& request) {
    if (!platform::IsNativeUtf8(QByteArray::fromStdString(request.folder)))
        return false;
    for (const std::string& word : request.argv)
        if (!platform::IsNativeUtf8(QByteArray::fromStdString(word)))
            return false;
    return true;
}

void ReadRequests(const uint8_t* data, size_t size) {
    const int fd = Feed(data, size);
    for (;;) {
        const off_t start = Offset(fd);
        platform::LaunchRequestHeader header;
        if (size_t(start) + sizeof header <= size)
            std::memcpy(&header, data + start, sizeof header);
        launcher::Request request;
        const launcher::Received received = launcher::ReadRequest(fd, &request);
        if (received == launcher::Received::Closed) {
            Check(size_t(start) + sizeof header > size, "closed only where no header is whole");
            break;
        }
        if (received == launcher::Received::Broken)
            break;
        const off_t taken = Offset(fd) - start;
        if (received == launcher::Received::End) {
            Check(header.kind == platform::LaunchRequestKind::End && header.bytes == 0,
                  "an End has no body");
            Check(taken == off_t(sizeof header), "an End is its header alone");
            continue;
        }
        Check(header.kind == platform::LaunchRequestKind::Run, "a Run is asked for");
        Check(!request.argv.empty(), "a Run names a program");
        Check(request.argv.size() + 1 == header.words, "as many words as the header says");
        size_t bytes = request.folder.size() + 1;
        Check(request.folder.find('\0') == std::string::npos, "no NUL inside the folder");
        for (const std::string& word : request.argv) {
            Check(word.find('\0') == std::string::npos, "no NUL inside a word");
            bytes += word.size() + 1;
        }
        Check(bytes == header.bytes, "the words are the whole body");
        Check(taken == off_t(sizeof header + bytes), "one message taken, no more");
        if (AllUtf8(request))
            CheckRoundTrip(request);
    }
    close(fd);
}

void ReadReports(const uint8_t* data, size_t size) {
    const int fd = Feed(data, size);
    for (;;) {
        const off_t start = Offset(fd);
        platform::LaunchReport report;
        QByteArray tail;
        if (!platform::ReadLaunchReport(fd, &report, &tail))
            break;
        Check(report.magic == platform::kLaunchReportMagic, "a report has our magic");
        Check(report.tailBytes <= platform::kLaunchTailBytes, "its tail is bounded");
        Check(tail.size() == qsizetype(report.tailBytes), "its tail is as long as it says");
        Check(Offset(fd) - start == off_t(sizeof report + report.tailBytes),
              "one report taken, no more");
        Check(std::memcmp(tail.constData(), data + start + sizeof report, tail.size()) == 0,
              "the tail is the bytes that follow");
        const platform::ProcessResult result = platform::ResultFromReport(report, tail);
        Check(result.end != platform::ProcessResult::End::StartFailed || !result.error.isEmpty(),
              "a start that failed says why");
    }
    close(fd);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ReadRequests(data, size);
    ReadReports(data, size);
    return 0;
}
