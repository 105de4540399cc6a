// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history/history_settings.h"
#include "report/result_export.h"
#include "run/run_driver.h"
#include "run/sweep.h"

#include "platform/process_runner.h"

#include <QString>
#include <QStringList>

#include <optional>

// One --export-FORMAT FILE.
struct ExportTarget {
    ExportFormat format = ExportFormat::Json;
    QString path; // empty: stdout ("-")
};

// What the command line asks for, checked: paths are absolute and clean.
struct CliOptions {
    QString folderPath;           // the folder to archive; empty only for a --list without one
    QString tablePath;            // the command table given; empty: the program folder's
    QStringList only;             // the formats (ext cells) to run; empty: every selected row
    bool list = false;            // list the table's rows and run nothing
    MeasurePlan plan;             // within its bounds
    QList<SweepParameter> sweeps; // --sweep NAME=VALUES, each name once
    bool verify = true;           // each archive read back and compared with the folder
    bool removeArchives = false;  // --clean: each archive removed once measured and checked
    int waitLimitMs = platform::kArchiverWaitLimitMs;
    std::optional<ExportFormat> format; // empty: the text table
    QString outputPath;                 // empty: stdout (also for "--output -")
    // Written besides the result, in the order of the formats: json, csv, markdown, html. At
    // most one goes to stdout, and then neither the result nor the table does.
    QList<ExportTarget> exports;
    bool quiet = false;
    HistorySettings history; // --no-history, --history-db: where the finished run is stored
};
