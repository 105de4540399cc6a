// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/run_record.h"

// A row's times spread this much (standard deviation / median of the counted runs) before the
// processor's clock is suspected.
inline constexpr double kHighSpread = 0.05;

// Whether the run's figures may have moved with the processor's clock: its frequency governor is
// known and is not "performance", and a row that succeeded spread its times more than
// kHighSpread over two counted runs or more.
bool ClockMayHaveMoved(const RunRecord& record);
