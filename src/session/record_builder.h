// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/run_record.h"

#include <QHash>
#include <QList>
#include <QString>

// Gathers a run into the record that is saved and exported, from what the run reports. The rows
// are the list handed to RunAllCommands; a result's ordinal names its row among the selected ones.
class RecordBuilder {
public:
    RecordBuilder(const QString& kalventoVersion, const QString& folderPath,
                  const QString& folderName, const MeasurePlan& plan, QList<CommandRow> rows);

    // When the run starts: its date and the machine.
    void Start();
    void SetInput(const platform::FolderCensus& census);
    // With the compressor its tar runs, found as tar finds it.
    void AddRow(const RowResult& result);
    // The programs' package versions, the compressors' too. Asked once the run is over, so that no
    // query runs between the rows it measures.
    void AddVersions();
    // The run was stopped before its rows all ran.
    void MarkCancelled() { m_record.cancelled = true; }

    const RunRecord& Record() const { return m_record; }

private:
    QList<CommandRow> m_selected;
    QHash<QString, QString> m_compressorPaths; // name -> path found; a run names a few
    RunRecord m_record;
};
