// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "run/command_table.h"
#include "run/compress_job.h"

#include <QHash>
#include <QString>

namespace platform {
class FolderNames;
class NameReservations;
} // namespace platform

// Choosing the archive's names so that nothing the user has is written over. A candidate counts
// as taken when anything exists at its path (relative paths are taken against the dropped folder).

// A path of the row (relative ones against the dropped folder) as an absolute path.
QString ResolveInFolder(const CompressJob& job, const QString& path);

// OutputBase = the row's to template with the placeholders expanded.
void ExpandOutputBase(CompressJob& job, const CommandRow& row);
// What the picks of one run keep of each series of numbered names (base_0.ext, base_1.ext, ...; a
// move's pairs, beside and inside the folder, are a series of their own): the number below which
// every name was found taken. It holds while the folder of the names beside it (the first part
// of a pair) loses no name (platform::FolderNames::Losses), and while the other folder loses none
// too unless every number below it was taken beside the folder: the archive a row moves out of
// the folder is a loss there.
struct NumberHint {
    int taken = 0;
    quint64 firstLosses = 0;
    quint64 otherLosses = 0;
    bool takenInFirst = true; // each number below taken was found taken in the first part
};
using NumberHints = QHash<QString, NumberHint>; // key: the series' resolved first names

// What one run's name picks share: the listings of the folders, what the picks learnt of the
// numbered names, and the names the run holds against runs at the same time.
struct NamePicking {
    platform::FolderNames& names;
    NumberHints& hints;
    platform::NameReservations& reservations;
};

// ArchivePath = the first free of base.ext, base_0.ext, base_1.ext, ..., reserved for this run: a
// name another run holds is taken. The numbered names are looked up in the run's listings of their
// folders, from the number the hints give on, so that a row costs the same however many numbered
// archives are there already; a name no listing holds is still looked at before it is taken.
void PickFreeName(CompressJob& job, const CommandRow& row, NamePicking& picking);
// As PickFreeName, but ArchivePath and MovedPath (on FolderPath) carry the same suffix and both
// must be free. MovedPath must hold FolderPath + "." + ext on entry.
void PickNameForMove(CompressJob& job, const CommandRow& row, NamePicking& picking);
