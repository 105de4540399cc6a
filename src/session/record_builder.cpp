// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/record_builder.h"

#include "report/machine_record.h"
#include "report/package_version.h"
#include "run/compressor_program.h"

#include "platform/process_runner.h"

RecordBuilder::RecordBuilder(const QString& kalventoVersion, const QString& folderPath,
                             const QString& folderName, const MeasurePlan& plan,
                             QList<CommandRow> rows) {
    for (CommandRow& row : rows)
        if (row.select)
            m_selected << std::move(row);
    m_record.kalventoVersion = kalventoVersion;
    m_record.folderPath = folderPath;
    m_record.folderName = folderName;
    m_record.plan = plan;
}

void RecordBuilder::Start() {
    m_record.date = QDateTime::currentDateTime();
    m_record.machine = ReadMachineRecord();
}

void RecordBuilder::SetInput(const platform::FolderCensus& census) {
    m_record.input = census;
}

void RecordBuilder::AddRow(const RowResult& result) {
    RecordRow row;
    row.cells = m_selected.value(result.ordinal - 1);
    row.result = result;
    // Only a program that was found ran anything in its turn.
    const QString compressor =
        RowProgramPath(result).isEmpty() ? QString() : CompressorProgram(result.argv);
    if (!compressor.isEmpty()) {
        auto found = m_compressorPaths.constFind(compressor);
        // tar has a shell look it up in PATH: the program folder is not among the places.
        if (found == m_compressorPaths.constEnd())
            found =
                m_compressorPaths.insert(compressor, platform::FindProgram(compressor, QString()));
        row.compressor = ProgramRecord{compressor, *found, QString()};
    }
    m_record.rows << row;
}

void RecordBuilder::AddVersions() {
    QStringList programs;
    for (const RecordRow& row : m_record.rows) {
        programs << RowProgramPath(row.result);
        if (row.compressor)
            programs << row.compressor->path;
    }
    programs.removeAll(QString());
    // All asked together: one query for the programs the cache does not know yet.
    const QHash<QString, QString> versions = PackageVersionsOf(programs);
    for (RecordRow& row : m_record.rows) {
        const QString program = RowProgramPath(row.result);
        if (!program.isEmpty())
            row.archiverVersion = versions.value(program);
        if (row.compressor && !row.compressor->path.isEmpty())
            row.compressor->packageVersion = versions.value(row.compressor->path);
    }
}
