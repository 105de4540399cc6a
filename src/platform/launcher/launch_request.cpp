// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/launcher/launch_request.h"

#include "common/fd_io.h"
#include "platform/launch_report.h"

#include <cerrno>

namespace launcher {
namespace {

using platform::LaunchRequestHeader;
using platform::LaunchRequestKind;

// The body is `words` texts, each ended by a NUL; anything else is not ours.
bool SplitWords(const std::string& body, std::uint32_t words, Request* request) {
    std::vector<std::string> texts;
    std::size_t begin = 0;
    // For "\0/bin/ls\0-l\0" the NULs are found at 0, 8 and 11, giving an empty folder, the program
    // and one argument; begin then equals the size, 12. Bytes after the last NUL refuse the body.
    while (begin < body.size()) {
        const std::size_t end = body.find('\0', begin);
        if (end == std::string::npos)
            return false;
        texts.emplace_back(body, begin, end - begin);
        begin = end + 1;
    }
    // At least a folder and a program must be there, so front() below has a text to take.
    if (texts.size() != words || words < 2)
        return false;
    request->folder = std::move(texts.front());
    request->argv.assign(std::make_move_iterator(texts.begin() + 1),
                         std::make_move_iterator(texts.end()));
    return true;
}

} // namespace

// Writes to request only when it returns Run.
Received ReadRequest(int fd, Request* request) {
    LaunchRequestHeader header;
    if (!ReadFull(fd, &header, sizeof header))
        return errno == 0 ? Received::Closed : Received::Broken;
    if (header.magic != platform::kLaunchRequestMagic)
        return Received::Broken;
    if (header.kind == LaunchRequestKind::End)
        return header.bytes == 0 ? Received::End : Received::Broken;
    // The length is limited before the body is allocated; exactly 16 MiB still passes.
    if (header.kind != LaunchRequestKind::Run || header.bytes > platform::kLaunchRequestMaxBytes)
        return Received::Broken;
    std::string body(header.bytes, '\0');
    if (!ReadFull(fd, body.data(), body.size()) || !SplitWords(body, header.words, request))
        return Received::Broken;
    return Received::Run;
}

} // namespace launcher
