// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/program_folder.h"

#include "platform/file_ops.h"
#include "platform/install_layout.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryFile>

namespace platform {
namespace {

// The context of this file's texts in the translations.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(platform)
};

// An XDG base folder's kalvento folder: the variable's value when it is an absolute path (an
// empty or relative one counts as unset, as the XDG base directory rules say), else the default
// under home.
QString KalventoFolderIn(const QString& xdgValue, const QString& home, const QString& fallback) {
    // Only a leading slash is tested, so an unset variable, which arrives here as an empty text,
    // takes the default just as "conf" does.
    const QString base = xdgValue.startsWith(QLatin1Char('/')) ? xdgValue : home + fallback;
    // A value may end in a slash: "/srv/conf/" gives "/srv/conf//kalvento", which cleanPath makes
    // "/srv/conf/kalvento".
    return QDir::cleanPath(base + QStringLiteral("/kalvento"));
}

} // namespace

// Walks down from the root one part at a time, so path has to be absolute: "a/b" would be made as
// /a/b. A folder already there keeps its permissions; only those made here are limited to the
// owner. On failure the folders made so far stay.
bool MakeUserFolders(const QString& path) {
    QDir dir(QStringLiteral("/"));
    for (const QString& part : QDir::cleanPath(path).split(u'/', Qt::SkipEmptyParts)) {
        // mkdir also reports false for a folder that is already there, hence the look beforehand.
        if (!dir.exists(part) &&
            !dir.mkdir(part, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            return false;
        // exists is true for a plain file as well; cd is what fails when a part of the path is not
        // a folder.
        if (!dir.cd(part))
            return false;
    }
    return true;
}

// The table's place decides once, here; the other methods then go by which members were filled.
ProgramFolder ProgramFolder::Choose(const QString& executableFolder, const QString& configFolder) {
    if (PathExists(executableFolder + QLatin1Char('/') + TableName()))
        return At(executableFolder);
    ProgramFolder folder;
    folder.m_path = QDir::cleanPath(configFolder);
    // Never empty, as it holds at least the slash and the table's name. That is what makes
    // isBesideExecutable() false and lets ProvideTable copy.
    folder.m_installedTable =
        InstalledDataFolder(executableFolder) + QLatin1Char('/') + TableName();
    folder.m_installedDocs = InstalledDocFolder(executableFolder);
    return folder;
}

ProgramFolder ProgramFolder::OfThisProgram() {
    return Choose(ExecutableFolder(), UserConfigFolder());
}

// Both installed paths stay empty, so ProvideTable returns at once and DocumentPath looks nowhere
// else.
ProgramFolder ProgramFolder::At(const QString& folder) {
    ProgramFolder result;
    result.m_path = folder;
    return result;
}

QString ProgramFolder::TablePath() const {
    return m_path + QLatin1Char('/') + TableName();
}

QString ProgramFolder::DocumentPath(const QString& name) const {
    const QString inFolder = QDir(m_path).filePath(name);
    // A document in the folder wins over the installed one. With no installed folder the second
    // path would be "/" + name, at the root, so it is not tried.
    if (PathExists(inFolder) || m_installedDocs.isEmpty())
        return inFolder;
    const QString installed = m_installedDocs + QLatin1Char('/') + name;
    return PathExists(installed) ? installed : inFolder;
}

bool ProgramFolder::Fail(const QString& reason) {
    m_errorString = reason;
    return false;
}

bool ProgramFolder::ProvideTable() {
    // Drops the reason of an earlier call, so that errorString() speaks of this one.
    m_errorString.clear();
    const QString target = TablePath();
    if (isBesideExecutable() || PathExists(target))
        return true;
    if (!MakeUserFolders(m_path))
        return Fail(Texts::tr("設定フォルダ %1 を作れません。").arg(m_path));
    QFile source(m_installedTable);
    if (!source.open(QIODevice::ReadOnly))
        return Fail(Texts::tr("既定のコマンド表 %1 を読めません: %2")
                        .arg(m_installedTable, source.errorString()));
    const QByteArray bytes = source.readAll();
    // Written whole beside the target first, then given its name only if that is still free.
    QTemporaryFile copy(m_path + QStringLiteral("/.") + TableName() + QStringLiteral(".XXXXXX"));
    // A short write counts as a failure. The flush hands the buffered bytes to the system, so that
    // a full disk can show here, before the copy gets the table's name.
    if (!copy.open() || copy.write(bytes) != bytes.size() || !copy.flush())
        return Fail(Texts::tr("既定のコマンド表を %1 にコピーできません: %2")
                        .arg(m_path, copy.errorString()));
    // Closing keeps the file and its name; the file goes only when copy is destroyed, which also
    // clears it away on the paths where it was not moved.
    copy.close();
    QString why;
    switch (MoveNoReplace(copy.fileName(), target, &why)) {
    case MoveResult::Moved:
    case MoveResult::DestinationExists: // another start made it a moment ago: theirs stays
        return true;
    default:
        return Fail(Texts::tr("既定のコマンド表を %1 にコピーできません: %2").arg(m_path, why));
    }
}

QString UserConfigFolder(const QString& xdgConfigHome, const QString& home) {
    return KalventoFolderIn(xdgConfigHome, home, QStringLiteral("/.config"));
}

QString UserConfigFolder() {
    return UserConfigFolder(qEnvironmentVariable("XDG_CONFIG_HOME"), QDir::homePath());
}

QString UserCacheFolder(const QString& xdgCacheHome, const QString& home) {
    return KalventoFolderIn(xdgCacheHome, home, QStringLiteral("/.cache"));
}

QString UserCacheFolder() {
    return UserCacheFolder(qEnvironmentVariable("XDG_CACHE_HOME"), QDir::homePath());
}

QString UserDataFolder(const QString& xdgDataHome, const QString& home) {
    return KalventoFolderIn(xdgDataHome, home, QStringLiteral("/.local/share"));
}

QString UserDataFolder() {
    return UserDataFolder(qEnvironmentVariable("XDG_DATA_HOME"), QDir::homePath());
}

} // namespace platform
