// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "run/repeat_plan.h"

#include <QString>
#include <QStringList>

struct RunContext;
struct RunResources;

// One run of a row's unpack command on the archive its last compression made, timed through the
// run's launcher as the compression is. It extracts into a folder of its own, made for it beside
// the archive (beside the dropped folder when the archive is inside it), named after the dropped
// folder, and removed again whatever happens. compare: the extracted folder is compared with the
// dropped folder (RunOptions::checkTree) before it goes. What it finds goes into planned.unpack;
// a run that fails ends the row's extractions.
void UnpackOnce(PlannedRow& planned, bool compare, RunContext& context, RunResources& resources);

// The extraction folders an earlier run of this folder left beside it.
QStringList LeftBehindUnpackFolders(const QString& folderPath, const QString& folderName);
