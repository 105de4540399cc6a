// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/record_builder.h"

#include "report/machine_record.h"
#include "report/package_version.h"

#include <QDir>

RecordBuilder::RecordBuilder(const QString& kalventoVersion, const QString& folderName,
                             const MeasurePlan& plan, QList<CommandRow> rows) {
    for (CommandRow& row : rows)
        if (row.select)
            m_selected << std::move(row);
    m_record.kalventoVersion = kalventoVersion;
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
    m_record.rows << row;
}

void RecordBuilder::AddVersions() {
    for (RecordRow& row : m_record.rows) {
        const QString program = row.result.argv.value(0);
        if (!row.result.library && QDir::isAbsolutePath(program))
            row.archiverVersion = PackageVersionOf(program);
    }
}
