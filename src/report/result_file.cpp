// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/result_file.h"

#include "platform/file_size_signal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// The context of this file's texts in the translations.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(SaveResultFile)
};

bool Fail(QString* errorString, const QString& path, const QString& reason) {
    if (errorString)
        *errorString =
            Texts::tr("%1 に保存できません: %2").arg(QDir::toNativeSeparators(path), reason);
    return false;
}

} // namespace

bool SaveResultFile(const QString& path, const QByteArray& bytes, QString* errorString) {
    if (path.isEmpty())
        return Fail(errorString, path, Texts::tr("ファイル名がありません。"));
    if (QFileInfo(path).isDir())
        return Fail(errorString, path, Texts::tr("フォルダーです。"));
    // A write past the file size limit must come back as a failed write.
    platform::IgnoreFileSizeSignal();
    // Unbuffered: a buffered write reports the whole count and fails only in commit(), which then
    // still puts the cut file in place of the old one.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Fail(errorString, path, file.errorString());
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return Fail(errorString, path, reason);
    }
    if (!file.commit())
        return Fail(errorString, path, file.errorString());
    return true;
}
