// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/process_runner.h"

#include "platform/install_layout.h"
#include "platform/posix_helpers.h"

#include <QDir>

#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

bool IsExecutableFile(const QString& path) {
    const QByteArray native = NativeBytes(path);
    struct stat info;
    return stat(native.constData(), &info) == 0 && S_ISREG(info.st_mode) &&
           access(native.constData(), X_OK) == 0;
}

QString Checked(const QString& path) {
    const QString clean = QDir::cleanPath(path);
    return IsExecutableFile(clean) ? clean : QString();
}

// The absolute folders of PATH; empty and relative entries would name the current directory,
// which during a run is the dropped folder.
QStringList AbsolutePathFolders() {
    const QByteArray path = qgetenv("PATH");
    const QString folders = qEnvironmentVariableIsSet("PATH") ? QString::fromLocal8Bit(path)
                                                              : QStringLiteral("/bin:/usr/bin");
    QStringList result;
    for (const QString& folder : folders.split(QLatin1Char(':')))
        if (folder.startsWith(QLatin1Char('/')))
            result << folder;
    return result;
}

} // namespace

// A relative name with a slash is taken against the program folder (the current directory
// outside a run), never against whatever the current directory happens to be.
QString FindProgram(const QString& name, const QString& programFolder) {
    if (name.isEmpty())
        return QString();
    const bool folderUsable = programFolder.startsWith(QLatin1Char('/'));
    if (name.contains(QLatin1Char('/'))) {
        if (name.startsWith(QLatin1Char('/')))
            return Checked(name);
        return folderUsable ? Checked(programFolder + QLatin1Char('/') + name) : QString();
    }
    if (folderUsable) {
        const QString inFolder = Checked(programFolder + QLatin1Char('/') + name);
        if (!inFolder.isEmpty())
            return inFolder;
    }
    for (const QString& folder : AbsolutePathFolders()) {
        const QString found = Checked(folder + QLatin1Char('/') + name);
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

// Beside the executable (a build), else where an install puts it.
QString DefaultLauncherPath() {
    const QString folder = ExecutableFolder();
    if (folder.isEmpty())
        return QString();
    const QString name = QStringLiteral("kalvento-launcher");
    const QString beside = folder + QLatin1Char('/') + name;
    if (!IsExecutableFile(beside)) {
        const QString installed = InstalledLauncherFolder(folder) + QLatin1Char('/') + name;
        if (IsExecutableFile(installed))
            return installed;
    }
    return beside;
}

} // namespace platform
