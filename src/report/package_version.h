// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The version of the Debian package that owns the program at programPath (an absolute path), as
// dpkg-query tells it: "1.34+dfsg-1.2+deb12u1". Empty when dpkg-query is missing, no package owns
// the program or the path is not absolute. The program itself is never run. On a merged /usr the
// path is also looked up with its links resolved and in its /bin form (/usr/bin/x as /bin/x, and
// the reverse), as dpkg registered it. Answers are kept per path for the process's lifetime; any
// thread may ask.
QString PackageVersionOf(const QString& programPath);
