// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/run_record.h"

#include <optional>

class HistoryConnection;

// Reads a stored run back from an open history's tables into the record it was stored from: what
// a saved JSON of it holds, so that both export to the same bytes.
class RunReader {
public:
    explicit RunReader(HistoryConnection& connection) : m_connection(connection) {}

    // Empty, with the connection's failure, for a number no run has (UnknownRun) or a failed
    // statement.
    std::optional<RunRecord> Read(qint64 id);

private:
    bool ReadRun(qint64 id, RunRecord& record);
    bool ReadRows(qint64 id, RunRecord& record);
    bool ReadParameters(qint64 id, RunRecord& record);
    bool ReadWords(qint64 id, RunRecord& record);
    bool ReadSamples(qint64 id, RunRecord& record);
    bool ReadUnpacks(qint64 id, RunRecord& record);
    bool ReadChecks(qint64 id, RunRecord& record);
    bool ReadDifferences(qint64 id, RunRecord& record);

    HistoryConnection& m_connection;
};
