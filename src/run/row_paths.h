// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "run/command_table.h"
#include "run/compress_job.h"
#include "run/row_result.h"

#include "platform/file_ops.h"
#include "platform/folder_names.h"

#include <QSet>
#include <QString>

// What one row may make, and what was there before it ran: the facts that the move and the
// clean-up after a failed row rely on. Taken just before the row's program starts.
struct RowPaths {
    QString archive; // absolute: where the archiver is told to make the archive
    bool archiveWasThere = false;
    platform::FileIdentity archiveBefore; // what was at archive before the row
    QString moveSource;                   // absolute; empty for a row that does not move
    bool moveSourceWasThere = false;
    QString besideFolder;         // the folder's parent
    QSet<QString> besideBefore;   // names there before the row
    QSet<QString> insideBefore;   // names at the top of the dropped folder before the row
    qint64 folderModifiedNs = -1; // the dropped folder's modification time before the row
};

// The folders' names come from the run's FolderNames, which reads a folder only when it changed.
RowPaths RecordRowPaths(const CompressJob& job, const CommandRow& row,
                        platform::FolderNames& names);

// After a crash, a time-out, a stop or a lost launcher: the row's own archive (and its unsuffixed
// move source) goes, if the row made it; the result no longer names an archive.
void RemovePartialArchive(const RowPaths& paths, RowResult& result);

// A row that made its archive inside the folder and moved it out, or whose half-made archive
// went, leaves the folder as it was but for its modification time; the rows after it would store
// that time in their archives, and their repeats would differ. The time goes back when the folder
// lists exactly what it listed before the row.
void KeepFolderTime(const RowPaths& paths, const CompressJob& job, platform::FolderNames& names);

// Names, in the result's detail, what appeared beside the folder or at its top during the row,
// other than the row's own archive; nothing of it is removed.
void NameNewEntries(const RowPaths& paths, const CompressJob& job, RowResult& result,
                    platform::FolderNames& names);
