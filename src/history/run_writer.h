// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/run_record.h"

#include <QSqlQuery>
#include <QString>

#include <optional>

class HistoryConnection;

// Writes records into an open history's tables, within the caller's transaction: a run and its
// rows, each row's cells, values, words, samples, checks and differences, and its own extraction.
// The statements are prepared once, for all the records of one transaction.
class RunWriter {
public:
    explicit RunWriter(HistoryConnection& connection);

    // The new run's number; empty, with the connection's failure, when a statement fails.
    std::optional<qint64> Write(const RunRecord& record, const QString& host);

private:
    bool Prepare();
    bool WriteRow(qint64 run, int place, const RecordRow& row);
    bool WriteWords(qint64 run, int place, int side, const QStringList& words);
    bool WriteSamples(qint64 run, int place, int side, const QList<RowSample>& samples);
    bool WriteCheck(qint64 run, int place, int side, const Verification& check);
    bool WriteUnpack(qint64 run, int place, const UnpackResult& unpack);
    bool Run(QSqlQuery& query, const QVariantList& values);

    HistoryConnection& m_connection;
    bool m_prepared = false;
    QSqlQuery m_run, m_row, m_parameter, m_word, m_sample, m_unpack, m_check, m_difference;
};
