// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/unpack_step.h"

#include "run/invocation.h"
#include "run/placeholders.h"
#include "run/process_status.h"
#include "run/row_detail.h"
#include "run/run_driver.h"

#include "platform/file_ops.h"
#include "platform/name_reservations.h"
#include "platform/process_runner.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <cstdlib>
#include <unistd.h>

namespace {

using Status = UnpackResult::Status;

// Both MakeFolder and LeftBehindUnpackFolders use this. After a change, folders left by earlier
// runs are no longer recognised.
const QString kInfix = QStringLiteral(".kalvento-unpack-");

// The context of this file's texts in the translations.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(Unpack)
};

// The path must not end in a slash: QFileInfo would then give the folder itself as its own parent.
QString FolderOf(const QString& path) {
    return QFileInfo(path).absolutePath();
}

// Beside the archive, on its file system; never inside the dropped folder, which it is compared
// with.
QString PlaceFor(const QString& archive, const CompressJob& job) {
    const QString folder = QDir::cleanPath(FolderOf(archive));
    const QString dropped = QDir::cleanPath(job.FolderPath);
    // The added slash keeps a sibling apart: for /d/photos, an archive in /d/photos/sub moves the
    // place to /d, while one in /d/photos2 stays where it is.
    if (folder == dropped || folder.startsWith(dropped + u'/'))
        return FolderOf(dropped);
    return folder;
}

// A new folder of its own, or empty when none can be made there.
QString MakeFolder(const QString& place, const QString& folderName) {
    // mkdtemp writes the name it chose over the six X in this buffer, so after the call pattern is
    // the path of the new folder.
    QByteArray pattern = QFile::encodeName(QDir(place).filePath(folderName + kInfix)) + "XXXXXX";
    if (!mkdtemp(pattern.data()))
        return QString();
    return QFile::decodeName(pattern);
}

// The folders whose new entries would be the extractor's writes outside its own folder.
QStringList Watched(const QString& out, const CompressJob& job) {
    // The extraction folder often lies beside the dropped one; without removing duplicates, a
    // stray item there would be named twice.
    QStringList folders{FolderOf(out), job.FolderPath, FolderOf(job.FolderPath)};
    folders.removeDuplicates();
    return folders;
}

} // namespace

// Makes a folder, runs the command in it, looks for stray writes, keeps the figures and removes
// the folder. Status starts as Ok after the launch and is only lowered, and the later checks leave
// an earlier failure in place.
void UnpackOnce(PlannedRow& planned, bool compare, RunContext& context, RunResources& resources) {
    const CommandRow& row = *planned.row;
    const QString archive = planned.result.archivePath;
    // The row keeps one result over all its extractions, so samples gather in it, while the detail
    // starts afresh each time.
    UnpackResult& unpack = planned.unpack ? *planned.unpack : planned.unpack.emplace();
    unpack.detail.clear();
    const QString out = MakeFolder(PlaceFor(archive, planned.job), planned.job.FolderName);
    SweepValues values = row.swept ? row.parameters : SweepValues();
    values << qMakePair(QStringLiteral("file"), archive) << qMakePair(QStringLiteral("out"), out);
    unpack.commandLine = ExpandValues(row.unpack, values);
    // Split first, expanded after: a path with spaces, such as /d/my pics.7z, stays one argument.
    // The text in commandLine is for showing only.
    QStringList words = QProcess::splitCommand(row.unpack);
    for (QString& word : words)
        word = ExpandValues(word, values);
    unpack.argv = words;
    // Nothing was created yet, so this exit has nothing to remove, unlike the next one.
    if (out.isEmpty()) {
        unpack.status = Status::NoFolder;
        AddDetail(unpack, Texts::tr("展開先のフォルダを %1 に作れませんでした")
                              .arg(PlaceFor(archive, planned.job)));
        return;
    }
    // value(0) gives an empty string for an empty word list, where indexing would be out of range.
    const QString program = FindProgramOnce(words.value(0), context, resources);
    if (program.isEmpty()) {
        unpack.status = Status::StartFailed;
        AddDetail(unpack, Texts::tr("プログラムが見つかりません: %1").arg(words.value(0)));
        platform::RemoveTree(out);
        return;
    }
    unpack.argv[0] = program;

    // The listings have to be taken before the launch: a name listed only afterwards could not be
    // told from one that was there already.
    const QStringList watched = Watched(out, planned.job);
    QList<QSet<QString>> before;
    for (const QString& folder : watched)
        before << resources.folderNames.Current(folder);
    platform::ProcessRequest request;
    request.program = program;
    request.arguments = words.mid(1);
    // An extractor that writes to its current directory lands in its own folder too.
    request.workingDirectory = out;
    request.waitLimitMs = context.options.waitLimitMs;
    const platform::ProcessResult process = resources.launcher.Run(request, context.cancel);
    unpack.status = Status::Ok;
    TakeFigures(unpack, process);
    if (!EndedWell(process)) {
        unpack.status = StatusOfEnd<Status>(process.end);
        AddDetail(unpack, EndDetail(process, request.waitLimitMs));
    }
    AddDetail(unpack, LastOutputLines(process.outputTail,
                                      process.outputTail.size() >= platform::kOutputTailBytes));

    // Nothing it makes may land outside its folder: what appeared is named, and left alone.
    QStringList outside;
    // watched and before run in step, so i names the same folder in both. This is done for a
    // failed run as well, since it may have written outside before it ended.
    for (qsizetype i = 0; i < watched.size(); ++i) {
        if (!resources.folderNames.MayHaveChanged(watched[i]))
            continue;
        // The extraction folder itself and the reservation markers are the run's own entries, not
        // the extractor's.
        for (const QString& name : resources.folderNames.Current(watched[i]))
            if (!before[i].contains(name) && QDir(watched[i]).filePath(name) != out &&
                !platform::NameReservations::IsMarkerName(name))
                outside << QDir(watched[i]).filePath(name);
    }
    if (!outside.isEmpty()) {
        outside.sort();
        if (!unpack.failed())
            unpack.status = Status::WroteOutside;
        AddDetail(unpack, Texts::tr("展開先の外にできた項目（消していません）:"));
        for (const QString& path : outside)
            AddDetail(unpack, path);
    }
    // An empty folder is removed at once: it is how nothing extracted is told.
    const bool empty = rmdir(QFile::encodeName(out).constData()) == 0;
    // rmdir succeeds only on an empty folder, so its result is the test. A run that already failed
    // keeps its own status, even when it extracted nothing.
    if (!unpack.failed() && empty) {
        unpack.status = Status::NoOutput;
        AddDetail(unpack, Texts::tr("何も展開されませんでした"));
    }
    // Only a run that passed every check adds a sample, so failed runs do not enter the timings.
    // The comparison needs the tree and must stay before its removal below.
    if (!unpack.failed()) {
        RowSample sample;
        sample.wallNs = unpack.wallNs;
        sample.userCpuUs = unpack.userCpuUs;
        sample.sysCpuUs = unpack.sysCpuUs;
        sample.peakRssKb = unpack.peakRssKb;
        unpack.samples << sample;
        if (compare && context.options.checkTree)
            unpack.verification = context.options.checkTree(out);
    }
    // Runs for failed extractions too; an empty folder is already gone through rmdir.
    if (!empty && !platform::RemoveTree(out))
        AddDetail(unpack, Texts::tr("展開先のフォルダ %1 を消しきれませんでした").arg(out));
}

// Searches only the dropped folder's parent, and has to be called before the first row, or this
// run's own folders would be listed. The infix follows the full name, so for photos a folder left
// by photos2 does not match.
QStringList LeftBehindUnpackFolders(const QString& folderPath, const QString& folderName) {
    const QString beside = FolderOf(folderPath);
    QStringList left;
    for (const QString& name : platform::EntryNames(beside))
        if (name.startsWith(folderName + kInfix) && QFileInfo(QDir(beside).filePath(name)).isDir())
            left << QDir(beside).filePath(name);
    left.sort();
    return left;
}
