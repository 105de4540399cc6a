// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/row_paths.h"

#include "run/output_naming.h"
#include "run/row_detail.h"
#include "run/row_steps.h"

#include "platform/file_ops.h"
#include "platform/name_reservations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// The names in folder now that were not there before, as paths, sorted.
QStringList Appeared(const QString& folder, const QSet<QString>& before, const QSet<QString>& own,
                     platform::FolderNames& names) {
    QStringList appeared;
    // Spares reading the folder when nothing can have been added.
    if (!names.MayHaveChanged(folder))
        return appeared;
    for (const QString& name : names.Current(folder)) {
        if (before.contains(name) || platform::NameReservations::IsMarkerName(name))
            continue;
        const QString path = QDir(folder).filePath(name);
        if (!own.contains(path))
            appeared << path;
    }
    // A set has no fixed order; sorting makes the report the same each time.
    std::sort(appeared.begin(), appeared.end());
    return appeared;
}

} // namespace

RowPaths RecordRowPaths(const CompressJob& job, const CommandRow& row,
                        platform::FolderNames& names) {
    RowPaths paths;
    paths.archive = ResolveInFolder(job, job.ArchivePath);
    paths.archiveWasThere = platform::PathExists(paths.archive);
    // Lets the caller tell an archive the command changed from one it left untouched, which mere
    // existence cannot show.
    paths.archiveBefore = platform::IdentityOf(paths.archive);
    if (row.move) {
        paths.moveSource = MoveSource(job);
        paths.moveSourceWasThere = platform::PathExists(paths.moveSource);
    }
    // The parent: /data/photos gives /data.
    paths.besideFolder = QFileInfo(job.FolderPath).absolutePath();
    paths.besideBefore = names.Current(paths.besideFolder);
    paths.insideBefore = names.Current(job.FolderPath);
    paths.folderModifiedNs = platform::ModifiedNs(job.FolderPath);
    return paths;
}

// Deletes only what was absent before the row, so an older file under either name stays.
void RemovePartialArchive(const RowPaths& paths, RowResult& result) {
    if (!paths.archiveWasThere)
        QFile::remove(paths.archive);
    // The move source is empty for a row that does not move, and may be the archive itself, which
    // the step above has dealt with.
    if (!paths.moveSource.isEmpty() && paths.moveSource != paths.archive &&
        !paths.moveSourceWasThere)
        QFile::remove(paths.moveSource);
    // Looked up again after the removal: an archive that was there before, or could not be
    // deleted, is still named with its present size.
    result.sizeBytes = platform::FileLength(paths.archive);
    result.archivePath = result.sizeBytes >= 0 ? paths.archive : QString();
}

// A negative recorded time gives nothing to restore, and an unchanged one needs no listing. Only
// names are compared, so one extra or missing entry leaves the new time in place.
void KeepFolderTime(const RowPaths& paths, const CompressJob& job, platform::FolderNames& names) {
    if (paths.folderModifiedNs < 0 ||
        platform::ModifiedNs(job.FolderPath) == paths.folderModifiedNs)
        return;
    if (names.Current(job.FolderPath) == paths.insideBefore)
        platform::SetModifiedNs(job.FolderPath, paths.folderModifiedNs);
}

void NameNewEntries(const RowPaths& paths, const CompressJob& job, RowResult& result,
                    platform::FolderNames& names) {
    // Whole paths, not bare names: a file named like the archive but in the other folder is still
    // reported.
    const QSet<QString> own = {paths.archive, paths.moveSource, job.MovedPath};
    const QStringList appeared = Appeared(paths.besideFolder, paths.besideBefore, own, names) +
                                 Appeared(job.FolderPath, paths.insideBefore, own, names);
    // Without this, the heading would stand in the detail with nothing under it.
    if (appeared.isEmpty())
        return;
    AddDetail(result, QCoreApplication::translate("run", "実行中にできた項目（消していません）:"));
    for (const QString& path : appeared)
        AddDetail(result, path);
}
