// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history/history_failure.h"

#include <QString>

// Why the history could not do its work, in kalvento-cli's words: one line, English.
QString HistoryFailureWords(const HistoryFailure& failure);
