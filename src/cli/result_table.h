// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "run/command_table.h"
#include "run/row_result.h"

#include "platform/folder_census.h"

#include <QString>

// The results as an aligned text table, a line per row, so that rows can be printed as they
// finish: format, a sweep's values where the run has sweeps, size, ratio, median time ± its
// standard deviation, CPU time, how many processors that kept busy, peak memory, the time to read
// the archive back, what comparing it with the folder found, and status. English
// column names and status words; an unknown value shows "-".
class ResultTable {
public:
    // formatWidth: the longest ext among the rows that will run; settingsWidth: the longest text
    // of their sweeps' values, 0 for a run without sweeps (no such column then).
    // unpack: the rows have their own extraction commands: its time and check follow the check.
    ResultTable(int formatWidth, int settingsWidth, bool unpack);
    // The table for the rows as they run (the sweeps' rows each).
    static ResultTable For(const QList<CommandRow>& rows);

    // "photos: 1,234 files, 56.7 MB", with what could not be read.
    static QString InputLine(const QString& folderName, const platform::FolderCensus& census);
    QString HeaderLine() const;
    // inputBytes: the folder's bytes as counted before the run; -1 when not known.
    QString RowLine(const RowResult& result, qint64 inputBytes) const;

private:
    QString Line(const QStringList& cells) const;

    int m_formatWidth = 0;
    int m_settingsWidth = 0;
    bool m_unpack = false;
};
