// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/record_builder.h"

#include "report/machine_record.h"
#include "report/package_version.h"

#include <QDir>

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
    m_record.rows << row;
}

void RecordBuilder::AddVersions() {
    const auto programOf = [](const RecordRow& row) {
        const QString program = row.result.argv.value(0);
        return !row.result.library && QDir::isAbsolutePath(program) ? program : QString();
    };
    QStringList programs;
    for (const RecordRow& row : m_record.rows)
        programs << programOf(row);
    programs.removeAll(QString());
    // All asked together: one query for the programs the cache does not know yet.
    const QHash<QString, QString> versions = PackageVersionsOf(programs);
    for (RecordRow& row : m_record.rows) {
        const QString program = programOf(row);
        if (!program.isEmpty())
            row.archiverVersion = versions.value(program);
    }
}
