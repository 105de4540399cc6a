// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace platform {

// The folder of the program's own files: the command table, the INI named after the executable,
// and where bare program and library names are looked for first. Beside the executable when a
// command table is there (a build, or a copy unpacked anywhere); otherwise (an installed program,
// whose folder is read-only) the user's configuration folder, which gets its own copy of the
// installed default table.
class ProgramFolder {
public:
    static QString TableName() { return QStringLiteral("KalventoCommandLines.csv"); }

    // The rule: executableFolder is where the program lies, configFolder where its files go when
    // no table lies beside it.
    static ProgramFolder Choose(const QString& executableFolder, const QString& configFolder);
    // The rule for the running executable and the user's environment.
    static ProgramFolder OfThisProgram();
    // A folder given outright: everything is there, nothing is copied.
    static ProgramFolder At(const QString& folder);

    const QString& path() const { return m_path; }
    // False: the user's configuration folder.
    bool isBesideExecutable() const { return m_installedTable.isEmpty(); }
    QString TablePath() const;
    // A document of the program (readme.txt, the table): in the folder, else among the
    // installed documents; the folder's path when it is in neither.
    QString DocumentPath(const QString& name) const;

    // In the configuration folder: makes the folder and copies the installed default table into
    // it when it holds none. A table already there is never replaced, not even by another start
    // at the same moment. Beside the executable there is nothing to do. False, with
    // errorString(), when the folder or the copy cannot be made.
    bool ProvideTable();
    QString errorString() const { return m_errorString; }

private:
    bool Fail(const QString& reason);

    QString m_path;
    QString m_installedTable; // the default to copy; empty beside the executable
    QString m_installedDocs;
    QString m_errorString;
};

// $XDG_CONFIG_HOME/kalvento when XDG_CONFIG_HOME is an absolute path (an empty or relative one
// counts as unset, as the XDG base directory rules say), else <home>/.config/kalvento.
QString UserConfigFolder(const QString& xdgConfigHome, const QString& home);
// The same for this process's environment.
QString UserConfigFolder();

// $XDG_CACHE_HOME/kalvento, by the same rule: what may be lost and made again (the programs'
// package versions); else <home>/.cache/kalvento.
QString UserCacheFolder(const QString& xdgCacheHome, const QString& home);
QString UserCacheFolder();

// $XDG_DATA_HOME/kalvento, by the same rule: what the user would miss (the runs' history); else
// <home>/.local/share/kalvento.
QString UserDataFolder(const QString& xdgDataHome, const QString& home);
QString UserDataFolder();

// Makes each missing folder of the path for the user alone, as the XDG rules ask; false when one
// cannot be made.
bool MakeUserFolders(const QString& path);

} // namespace platform
