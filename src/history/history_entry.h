// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/run_record.h"

#include <QDateTime>
#include <QString>

#include <optional>

// One of the report's picks of a run, as the list shows it.
struct HistoryPick {
    QString format;       // the row's ext
    QString settings;     // a sweep's values, "level=19"; empty for a row without a sweep
    qint64 sizeBytes = 0; // the archive's
    double seconds = 0;   // the median compression time
};

// A stored run as the history lists it.
struct HistoryEntry {
    qint64 id = -1;
    QDateTime date; // invalid when not known
    QString folderName;
    QString folderPath; // empty when not known
    QString host;       // the machine that stored it; empty for results imported from a file
    QString cpuModel;
    int rows = 0;
    bool cancelled = false;
    // The smallest archive and the fastest row (trade_off.h's Recommend), among the rows that
    // succeeded and whose archives hold the folder; empty when there is none.
    std::optional<HistoryPick> smallest;
    std::optional<HistoryPick> fastest;

    // The machine as the list names it: its host, else its processor.
    QString machine() const { return host.isEmpty() ? cpuModel : host; }
};

// Which runs the list shows: empty fields let every run through.
struct HistoryFilter {
    QString folder; // the folder's name, or with a '/' in it, its path
    QString ext;    // runs with a row of this format
};

// The entry a record makes once stored by host (id -1 until it is).
HistoryEntry EntryOf(const RunRecord& record, const QString& host);
