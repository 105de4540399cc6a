// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/output_naming.h"

#include "run/placeholders.h"

#include "platform/file_ops.h"

#include <QDir>

namespace {

QString Candidate(const QString& base, int counter, const QString& ext) {
    return base + u'_' + QString::number(counter) + u'.' + ext;
}

bool Taken(const CompressJob& job, const QString& path) {
    return platform::PathExists(ResolveInFolder(job, path));
}

} // namespace

QString ResolveInFolder(const CompressJob& job, const QString& path) {
    return QDir::cleanPath(QDir(job.FolderPath).filePath(path));
}

void ExpandOutputBase(CompressJob& job, const CommandRow& row) {
    job.OutputBase = ExpandPlaceholders(row.to, job.FolderPath, job.FolderName);
}

void PickFreeName(CompressJob& job, const CommandRow& row) {
    job.ArchivePath = job.OutputBase + u'.' + row.ext;
    for (int counter = 0; Taken(job, job.ArchivePath); ++counter) {
        job.Suffixed = true;
        job.ArchivePath = Candidate(job.OutputBase, counter, row.ext);
    }
}

void PickNameForMove(CompressJob& job, const CommandRow& row) {
    // Both ends of the move must be free: the archiver must not add to a file inside the folder,
    // and the move must not meet one beside it.
    job.ArchivePath = job.OutputBase + u'.' + row.ext;
    for (int counter = 0; Taken(job, job.ArchivePath) || Taken(job, job.MovedPath); ++counter) {
        job.Suffixed = true;
        job.ArchivePath = Candidate(job.OutputBase, counter, row.ext);
        job.MovedPath = Candidate(job.FolderPath, counter, row.ext);
    }
}
