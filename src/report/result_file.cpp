// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/result_file.h"

#include "common/whole_file_writer.h"

#include <QCoreApplication>
#include <QDir>

namespace {

// The context of this file's texts in the translations.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(SaveResultFile)
};

// The writer's reason in the window's words where there are some; the system's otherwise.
QString Reason(const WholeFileWriter& writer) {
    using Failure = WholeFileWriter::Failure;
    switch (writer.failure()) {
    case Failure::NoFileName:
        return Texts::tr("ファイル名がありません。");
    case Failure::IsFolder:
        return Texts::tr("フォルダーです。");
    case Failure::DanglingLink:
        return Texts::tr("リンク先のファイルがありません。");
    case Failure::IsSocket:
        return Texts::tr("ソケットです。");
    case Failure::NoReader:
        return Texts::tr("FIFOを読み出しているプロセスがありません。");
    default:
        return writer.errorString();
    }
}

} // namespace

bool SaveResultFile(const QString& path, const QByteArray& bytes, QString* errorString) {
    WholeFileWriter writer;
    if (writer.Write(path, bytes))
        return true;
    if (errorString)
        *errorString = Texts::tr("%1 に保存できません: %2")
                           .arg(QDir::toNativeSeparators(path), Reason(writer));
    return false;
}
