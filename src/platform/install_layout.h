// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace platform {

// The folder of the running executable, links resolved (from /proc/self/exe, so that it works
// before, or without, a QCoreApplication).
QString ExecutableFolder();

// Where an installed program keeps its other parts, found from the folder of its executable
// (<prefix>/bin): the prefix is never written into the program, so an install under another
// prefix, or into a DESTDIR, finds its own parts.
QString InstalledLauncherFolder(const QString& executableFolder); // <prefix>/libexec/kalvento
QString InstalledModuleFolder(const QString& executableFolder);   // <prefix>/lib/kalvento
QString InstalledDataFolder(const QString& executableFolder);     // <prefix>/share/kalvento
QString InstalledDocFolder(const QString& executableFolder);      // <prefix>/share/doc/kalvento

// A module of the program's by its file name: beside the executable (a build), else in the
// installed module folder; the one beside it when neither is there.
QString ModulePath(const QString& fileName);

} // namespace platform
