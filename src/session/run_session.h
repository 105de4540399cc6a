// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/run_record.h"
#include "run/run_driver.h"
#include "session/run_request.h"

namespace platform {
class ArchiverLibraries;
class CancelToken;
} // namespace platform

// One run for every front end: the request's rows run against its folder, each archive checked
// when asked, the whole gathered into the record that is shown, saved and exported. The observer
// hears the run as it goes, on the calling thread, each row once its record row is made; a
// cancel ends the run after the running row, and the record still holds what finished (without
// the archivers' versions, which a stopped run does not wait for).
RunRecord RunSession(const RunRequest& request, RunObserver& observer,
                     platform::ArchiverLibraries& libraries, platform::CancelToken& cancel);
