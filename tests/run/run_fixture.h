// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the run tests share: a recording observer, a table file written by the test, and a small
// folder tree to archive.

#include "run/command_table.h"
#include "run/run_driver.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

struct StartedRow {
    int ordinal = 0;
    int rowCount = 0;
    QString commandLine;
};

class RecordingObserver : public RunObserver {
public:
    void InputMeasured(const platform::FolderCensus& measured) override {
        census = measured;
        ++censusCount;
    }
    void RowStarted(int ordinal, int rowCount, const QString& commandLine) override {
        started.append({ordinal, rowCount, commandLine});
    }
    void RowFinished(const RowResult& result) override { results.append(result); }

    platform::FolderCensus census;
    int censusCount = 0;
    QList<StartedRow> started;
    QList<RowResult> results;
};

inline const QString kTableHeader =
    QStringLiteral("select,ext,option,Doc,to,move,exe,from,sweep,unpack");

// Rows given as the table's lines under kTableHeader: cells split at "," and trimmed, as the table
// store reads them.
inline QList<CommandRow> Rows(const QStringList& lines) {
    QList<CommandRow> rows;
    for (const QString& line : lines) {
        QStringList cells = line.split(u',');
        for (QString& cell : cells) {
            while (cell.startsWith(u' '))
                cell.remove(0, 1);
            while (cell.endsWith(u' '))
                cell.chop(1);
        }
        while (cells.size() < 10)
            cells << QString();
        rows << MakeCommandRow(int(rows.size()) + 1, cells[0], cells[1], cells[2], cells[3],
                               cells[4], cells[5], cells[6], cells[7]);
        rows.last().sweep = cells[8];
        rows.last().unpack = cells[9];
    }
    return rows;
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
