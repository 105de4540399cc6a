// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "run/command_table.h"
#include "run/compress_job.h"

// Choosing the archive's names so that nothing the user has is written over. A candidate counts
// as taken when anything exists at its path (relative paths are taken against the dropped folder).

// A path of the row (relative ones against the dropped folder) as an absolute path.
QString ResolveInFolder(const CompressJob& job, const QString& path);

// OutputBase = the row's to template with the placeholders expanded.
void ExpandOutputBase(CompressJob& job, const CommandRow& row);
// ArchivePath = the first free of base.ext, base_0.ext, base_1.ext, ...
void PickFreeName(CompressJob& job, const CommandRow& row);
// As PickFreeName, but ArchivePath and MovedPath (on FolderPath) carry the same suffix and both
// must be free. MovedPath must hold FolderPath + "." + ext on entry.
void PickNameForMove(CompressJob& job, const CommandRow& row);
