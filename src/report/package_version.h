// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// The version of the Debian package that owns the program at programPath (an absolute path), as
// dpkg-query tells it: "1.34+dfsg-1.2+deb12u1". Empty when dpkg-query is missing, no package owns
// the program or the path is not absolute. The program itself is never run. On a merged /usr the
// path is also looked up with its links resolved and in its /bin form (/usr/bin/x as /bin/x, and
// the reverse), as dpkg registered it. Any thread may ask.
QString PackageVersionOf(const QString& programPath);

// The same for several programs at once, each path given a key of the answer. Answers are kept in
// PackageVersionCachePath() by the program's path, size and modification time, so only a new or
// changed program is asked about (a dpkg-query costs some 100 ms, most of it reading dpkg's
// database); those are asked about together, in one dpkg-query -S and one -W. A cache that cannot
// be read is asked again and written anew; one that cannot be written costs only the asking.
QHash<QString, QString> PackageVersionsOf(const QStringList& programPaths);

// package-versions.json in the user's cache folder (platform::UserCacheFolder: $XDG_CACHE_HOME,
// else ~/.cache, then kalvento/).
QString PackageVersionCachePath();
