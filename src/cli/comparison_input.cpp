// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/comparison_input.h"

#include "cli/cli_texts.h"
#include "common/whole_file_reader.h"
#include "report/result_import.h"

std::optional<RunRecord> LoadRunForComparison(const QString& argument, QString* error) {
    WholeFileReader file(kMaxRecordBytes);
    const std::optional<QByteArray> bytes = file.Read(argument);
    if (!bytes) {
        *error = CliTexts::tr("Cannot read %1: %2").arg(argument, file.errorString());
        return std::nullopt;
    }
    RecordReader reader;
    if (!reader.read(*bytes)) {
        *error = CliTexts::tr("%1 is not Kalvento's results: %2")
                     .arg(argument, reader.errorString().replace(u'\n', u' '));
        return std::nullopt;
    }
    return reader.record();
}
