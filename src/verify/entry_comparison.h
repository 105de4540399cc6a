// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "run/verification.h"
#include "verify/folder_snapshot.h"
#include "verify/held_entries.h"

#include <QByteArrayView>

// What an archive holds against the folder's snapshot: every file by its bytes, folders (empty
// ones included; a folder that holds entries is there without one of its own), links with their
// targets, names exactly (or, normalised, in name_form's one form on both sides), and entries
// under another name paired up. Both sides are walked once in the order of their names.
//
// held's names are as they are to compare (normalised, in name_form's one form); held is sorted
// here, after the folder's own name is taken off the front of every name where an archive made
// from the folder's parent put it. self is the archive's own name relative to the folder, when it
// was made inside it.
void CompareWithFolder(const FolderSnapshot& folder, HeldEntries& held, bool normalised,
                       QByteArrayView self, int kept, Verification& verification);
