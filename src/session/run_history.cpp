// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/run_history.h"

#include "history/history.h"
#include "platform/program_folder.h"

#include <QSysInfo>

// Opens the history at the place the settings choose and stores the one record under this
// machine's host name; a default HistoryFailure means stored or turned off.
HistoryFailure StoreRun(const RunRecord& record, const HistorySettings& settings,
                        const platform::ProgramFolder& folder) {
    if (!settings.enabled)
        return {};
    History history(HistoryLocation::Chosen(settings.database, folder));
    if (history.Store({record}, QSysInfo::machineHostName()))
        return {};
    return history.failure();
}
