// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/argument_urls.h"

#include "platform/posix_helpers.h"

// Builds file URLs from the raw bytes of the arguments; the argc/argv version only collects the
// list and the current folder for this one.
QList<QUrl> ArgumentUrls(const QList<QByteArray>& arguments, const QByteArray& startFolder) {
    QList<QUrl> urls;
    for (const QByteArray& argument : arguments) {
        QByteArray path = argument;
        if (!path.startsWith('/'))
            path = startFolder.isEmpty() ? QByteArray() : startFolder + '/' + path;
        urls << QUrl::fromEncoded("file://" + path.toPercentEncoding("/"));
    }
    return urls;
}

QList<QUrl> ArgumentUrls(int argc, char** argv) {
    QList<QByteArray> arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QByteArray(argv[i]);
    return ArgumentUrls(arguments, platform::CurrentFolderBytes());
}
