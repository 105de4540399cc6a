// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/row_measures.h"
#include "report/sample_stats.h"
#include "run/row_result.h"

#include <QList>
#include <QString>

#include <optional>

// The main figures of a row, for the exports: CSV writes them unformatted, Markdown and HTML as a
// table of the texts the window shows.
struct MainFigures {
    RowMeasures measures; // as the window shows them
    RowStats stats;       // over the counted runs
    std::optional<double> ratio;
    int samples = 0; // counted runs with a known time
};

// inputBytes: the folder's bytes as counted before the run.
MainFigures FiguresOf(const RowResult& result, qint64 inputBytes);

struct FigureColumn {
    QString title;       // "サイズ(Byte)"
    bool number = false; // a number, set to the right
    bool code = false;   // a command line or a path, shown as written
};

// Format, Settings, Command, Status, Size (bytes), Ratio, Wall (s), ± (s), Speed (MB/s), CPU (s),
// Parallelism, Peak memory (MB), Runs, Verified, Extract (s), Extract speed (MB/s), Unpack (s),
// Unpack speed (MB/s), Unpack check, Archive, Detail: the window's columns, in the run's language.
QList<FigureColumn> FigureColumns();

struct FigureCell {
    QString text;
    // The number the text shows, unrounded (size in bytes, ratio in percent, seconds, MB), for
    // sorting; empty for a text or a number not known.
    std::optional<double> value;
};

// A cell per column of FigureColumns.
QList<FigureCell> FigureCells(const RowResult& result, qint64 inputBytes);
