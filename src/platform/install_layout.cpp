// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/install_layout.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <climits>
#include <unistd.h>

#if !defined(KALVENTO_BIN_TO_LIBEXEC) || !defined(KALVENTO_BIN_TO_MODULE) ||                       \
    !defined(KALVENTO_BIN_TO_DATA) || !defined(KALVENTO_BIN_TO_DOC)
#error "The install layout comes from cmake/install_layout.cmake"
#endif

namespace platform {
namespace {

// Works out where the program's parts lie, starting from the folder of the running executable.
// ExecutableFolder supplies that folder; Below joins it with a relative path fixed at build time
// and folds any ".." as text, without looking at the disk. ModulePath puts the two together and
// does look, to choose between a build and an install.
QString Below(const QString& executableFolder, const char* relative) {
    return QDir::cleanPath(executableFolder + QLatin1Char('/') + QString::fromUtf8(relative));
}

} // namespace

QString ExecutableFolder() {
    char buffer[PATH_MAX];
    // readlink writes no terminating NUL, so its byte count n has to give the length of the text.
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0)
        return QString();
    const QString exe = QString::fromUtf8(buffer, n);
    // For /usr/bin/app the last slash is at 8, giving /usr/bin. For /app it is at 0; the minimum
    // of 1 then keeps "/" instead of the empty string that means failure.
    return exe.left(std::max<qsizetype>(1, exe.lastIndexOf(QLatin1Char('/'))));
}

QString InstalledLauncherFolder(const QString& executableFolder) {
    return Below(executableFolder, KALVENTO_BIN_TO_LIBEXEC);
}

QString InstalledModuleFolder(const QString& executableFolder) {
    return Below(executableFolder, KALVENTO_BIN_TO_MODULE);
}

QString ModulePath(const QString& fileName) {
    const QString folder = ExecutableFolder();
    const QString beside = folder + QLatin1Char('/') + fileName;
    if (QFileInfo::exists(beside))
        return beside;
    const QString installed = InstalledModuleFolder(folder) + QLatin1Char('/') + fileName;
    return QFileInfo::exists(installed) ? installed : beside;
}

QString InstalledDataFolder(const QString& executableFolder) {
    return Below(executableFolder, KALVENTO_BIN_TO_DATA);
}

QString InstalledDocFolder(const QString& executableFolder) {
    return Below(executableFolder, KALVENTO_BIN_TO_DOC);
}

} // namespace platform
