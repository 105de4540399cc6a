// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/archive_removal.h"

#include "run/row_detail.h"

#include <QCoreApplication>
#include <QFile>

namespace {

// Decides whether a measured archive may be deleted, and deletes it. A difference and an error
// both count as wrong, for the reading back and for the row's own extraction alike.
// RemoveMeasuredArchive asks ArchiveMayGo first and leaves silently on a no; after that, every
// outcome adds a detail to the row.
bool FoundWrong(const Verification& verification) {
    return verification.result == Verification::Result::Differs ||
           verification.result == Verification::Result::Error;
}

} // namespace

bool ArchiveMayGo(const RowResult& result) {
    if (result.status != RowResult::Status::Ok || !result.archiveMade ||
        result.archivePath.isEmpty() || result.archiveRemoved)
        return false;
    if (FoundWrong(result.verification))
        return false;
    // A row without its own extraction passes here.
    return !result.unpack || (!result.unpack->failed() && !FoundWrong(result.unpack->verification));
}

void RemoveMeasuredArchive(RowResult& result, const platform::FileIdentity& left) {
    if (!ArchiveMayGo(result))
        return;
    // Without an identity from the run there is nothing to compare with, so the file stays.
    if (!left.exists || platform::IdentityOf(result.archivePath) != left) {
        AddDetail(result, QCoreApplication::translate(
                              "run", "書庫 %1 は測定のあとで変わっていたため、削除していません")
                              .arg(result.archivePath));
        return;
    }
    QFile archive(result.archivePath);
    if (!archive.remove()) {
        AddDetail(result, QCoreApplication::translate("run", "書庫 %1 を削除できませんでした: %2")
                              .arg(result.archivePath, archive.errorString()));
        return;
    }
    // Also makes ArchiveMayGo refuse this row from now on.
    result.archiveRemoved = true;
    AddDetail(result, QCoreApplication::translate("run", "測定後に書庫を削除しました"));
}
