// SPDX-License-Identifier: GPL-3.0-or-later
#include "verify/tree_verifier.h"

#include "verify/archive_verifier.h"
#include "verify/entry_comparison.h"
#include "verify/held_entries.h"

// Checks an extracted folder by taking a snapshot of it and copying that into the form an
// archive's entries have, so that the shared comparison can run on it. When the snapshot fails or
// is cancelled, the result is Error with the snapshot's reason and nothing is compared. Otherwise
// the difference count alone decides between Match and Differs.
Verification VerifyTree(const QString& treePath, const FolderSnapshot& folder,
                        platform::CancelToken* cancel) {
    Verification verification;
    FolderSnapshot tree;
    if (!tree.Take(treePath, cancel)) {
        verification.result = Verification::Result::Error;
        verification.reason = tree.errorString();
        return verification;
    }
    // The extracted tree as an archive's entries: the snapshot already holds what the comparison
    // needs of each.
    HeldEntries held;
    for (const FolderSnapshot::Entry& entry : tree.entries()) {
        HeldEntries::Entry& one = held.Add(tree.name(entry), tree.linkTarget(entry));
        one.type = entry.type;
        one.size = entry.size;
        one.hash = entry.hash;
        one.hashed = entry.hashed;
        // Only regular files get a hash, so a folder or link without one does not count as
        // unreadable.
        one.unreadable = entry.type == FolderSnapshot::Type::File && !entry.hashed;
    }
    CompareWithFolder(folder, held, false, QByteArrayView(), ArchiveVerifier::kKeptDifferences,
                      verification);
    verification.result = verification.differenceCount == 0 ? Verification::Result::Match
                                                            : Verification::Result::Differs;
    return verification;
}
