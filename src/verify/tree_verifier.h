// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "run/verification.h"
#include "verify/folder_snapshot.h"

#include <QString>

namespace platform {
class CancelToken;
} // namespace platform

// What an archiver's own extractor gave back, a folder on disk, against the snapshot of the
// folder the archive was made of: the same comparison as an archive's, of every file by its
// bytes, folders, links with their targets and names by their bytes. The tree may hold the
// folder's entries at its top or under the folder's own name.
Verification VerifyTree(const QString& treePath, const FolderSnapshot& folder,
                        platform::CancelToken* cancel = nullptr);
