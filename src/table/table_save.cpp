// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/table_save.h"

#include "common/whole_file_writer.h"
#include "table/table_messages.h"

namespace {

QString Message(WholeFileWriter::Failure failure) {
    using Failure = WholeFileWriter::Failure;
    switch (failure) {
    case Failure::NoFileName:
        return TableMessages::NoFileName();
    case Failure::IsFolder:
        return TableMessages::IsFolder();
    case Failure::DanglingLink:
        return TableMessages::DanglingLink();
    case Failure::CannotReplace:
        return TableMessages::CannotReplace();
    case Failure::CannotWrite:
        return TableMessages::CannotWrite();
    // These share the general text below. They are listed instead of using a default, so that a
    // compiler can warn when a new failure has no case.
    case Failure::None:
    case Failure::IsSocket:
    case Failure::NoReader:
    case Failure::CannotOpen:
        break;
    }
    return TableMessages::CannotOpen();
}

} // namespace

bool WriteTableFile(const QString& path, const QByteArray& bytes, QString& error) {
    WholeFileWriter writer;
    // The error is set only on failure, and the caller keeps its changed mark then, because it
    // returns before clearing it.
    if (writer.Write(path, bytes))
        return true;
    error = Message(writer.failure());
    return false;
}
