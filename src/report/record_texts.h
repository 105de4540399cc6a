// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/run_record.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <utility>

// The facts of a run as the exports write them, the same in every format.

// "2026-12-22T16:20:56+09:00": the offset always written, "+00:00" for UTC too.
QString RecordDateText(const QDateTime& date);

// In the run's language: "AMD EPYC 7763, 8 cores, 16.8 GB memory, ...", "unknown" when nothing
// was read.
QString MachineText(const MachineRecord& machine);
// "photos, 1,234 files, 56.7 MB"
QString InputText(const RunRecord& record);
// "3 counted, 1 warm-up, rows taking turns, cold page cache"
QString RunsText(const RunRecord& record);

// One of the heading's facts: its label and text in the run's language; note marks the warning
// that the processor's clock may have moved.
struct RecordFact {
    QString label;
    QString text;
    bool note = false;
};

// The heading's facts in order: Date, Kalvento, Machine, Input, Runs, and last the note when the
// processor's clock may have moved (ClockMayHaveMoved).
QList<RecordFact> RecordFacts(const RunRecord& record);
