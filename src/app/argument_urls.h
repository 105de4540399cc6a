// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QUrl>

// The folders named on the command line (`kalvento FOLDER`, or the desktop entry's %F), as a drop
// would carry them: each argument a local path, a relative one taken against the folder the
// program was started in. Their bytes are kept as they are, so that a name which is not UTF-8 is
// refused for what it is, as at a drop. With no start folder a relative argument has no path.
QList<QUrl> ArgumentUrls(const QList<QByteArray>& arguments, const QByteArray& startFolder);

// The same for main()'s arguments once QApplication has taken its own options out, read before
// start-up makes the program folder the current directory.
QList<QUrl> ArgumentUrls(int argc, char** argv);
