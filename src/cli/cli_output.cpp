// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli_output.h"

// Writes bytes whole to a stream and flushes even after a short write, so that both failures come
// back as false.
bool WriteTo(std::FILE* stream, const QByteArray& bytes) {
    const bool all =
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream) == size_t(bytes.size());
    return std::fflush(stream) == 0 && all;
}

void Say(const QString& message) {
    WriteTo(stderr, (QStringLiteral("kalvento-cli: ") + message + u'\n').toUtf8());
}
