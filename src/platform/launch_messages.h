// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/launch_report.h"
#include "platform/process_runner.h"

#include <QByteArray>

namespace platform {

// A Run request: header, then the folder, the program and its arguments, each ended by a NUL.
QByteArray EncodeRunRequest(const ProcessRequest& request);
QByteArray EncodeEndRequest();

// Reads one report and its output tail; false when the launcher is gone or sent something else.
bool ReadLaunchReport(int fd, LaunchReport* report, QByteArray* tail);

// How the program ended, as the report tells it.
ProcessResult ResultFromReport(const LaunchReport& report, QByteArray tail);

} // namespace platform
