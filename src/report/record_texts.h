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

// The heading's facts in order, each a label and its text in the run's language: Date, Kalvento,
// Machine, Input, Runs, and last a Note when the processor's clock may have moved
// (ClockMayHaveMoved).
QList<std::pair<QString, QString>> RecordFacts(const RunRecord& record);
