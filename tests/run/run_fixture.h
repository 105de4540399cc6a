#pragma once

// What the run tests share: a recording observer, a table file written by the test, and a small
// folder tree to archive.

#include "command_table.h"
#include "csvdbs.h"
#include "run_driver.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

struct StartedRow {
    int ordinal = 0;
    int selectedCount = 0;
    QString commandLine;
};

class RecordingObserver : public RunObserver {
public:
    void RowStarted(int ordinal, int selectedCount, const CompressJob& job) override {
        started.append({ordinal, selectedCount, job.CommandLine});
    }
    void AddResultRow(const CompressJob& job) override { results.append(job); }

    QList<StartedRow> started;
    QList<CompressJob> results;
};

inline const QString kTableHeader = QStringLiteral("select,ext,option,Doc,to,move,exe,from");

// Writes the rows under the header, with the table store's CR LF line ends, and loads them.
inline bool LoadTable(CSVDBS& table, const QString& path, const QStringList& rows) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.write((QStringList{kTableHeader} + rows).join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
    file.close();
    table.setFileName(path);
    table.setSeperator(QStringLiteral(","));
    table.setHeaderLine(true);
    return table.LoadFile();
}

inline bool WriteFile(const QString& path, const QByteArray& data) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size();
}

inline QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A folder with nested folders, names with spaces and Japanese, and a hidden file.
inline bool MakeSampleTree(const QString& folder) {
    QByteArray noise;
    for (int i = 0; i < 40000; ++i)
        noise.append(char((i * 7919 + i / 13) & 0xff));
    return QDir().mkpath(folder + QStringLiteral("/sub dir/深い階層")) &&
           WriteFile(folder + QStringLiteral("/noise.bin"), noise) &&
           WriteFile(folder + QStringLiteral("/read me.txt"), QByteArray(3000, 'k')) &&
           WriteFile(folder + QStringLiteral("/.hidden"), "hidden\n") &&
           WriteFile(folder + QStringLiteral("/sub dir/メモ.txt"), "メモです\n") &&
           WriteFile(folder + QStringLiteral("/sub dir/深い階層/data.txt"), "deep\n");
}

// Every entry below the folder (files and folders, hidden ones included), relative to it.
inline QSet<QString> TreeEntries(const QString& folder) {
    QSet<QString> entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System,
                    QDirIterator::Subdirectories);
    const QDir base(folder);
    while (it.hasNext())
        entries.insert(base.relativeFilePath(it.next()));
    return entries;
}

// The launcher and program folder of the build.
inline RunOptions TestRunOptions() {
    RunOptions options;
    options.programFolder = QStringLiteral(KALVENTO_BIN_DIR);
    options.launcherPath = QStringLiteral(KALVENTO_BIN_DIR "/kalvento-launcher");
    return options;
}

inline CompressJob NewJob(const QString& folder) {
    CompressJob job;
    job.FolderPath = folder;
    job.FolderName = QDir(folder).dirName();
    return job;
}
