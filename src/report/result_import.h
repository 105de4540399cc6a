// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/run_record.h"

#include <QByteArray>
#include <QString>

// The largest results file read: a run of a thousand rows with a thousand runs each is some
// 150 MB of JSON.
inline constexpr qint64 kMaxRecordBytes = qint64(512) << 20;

// Reads results saved as JSON by ExportRecord back into a record: everything the file holds, so
// that the record exports to the same bytes again. A file that is not Kalvento's results (not
// JSON, no schema, a value of the wrong type) or that a newer Kalvento saved in a newer layout is
// refused, and errorString() says why.
class RecordReader {
public:
    bool read(const QByteArray& json);
    // The record last read; an empty record after a refusal.
    RunRecord record() const { return m_record; }
    QString errorString() const { return m_error; }

private:
    RunRecord m_record;
    QString m_error;
};
