// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "run/measure_plan.h"

#include <QString>

// How the window's runs measure each row, whether each archive is checked after its row and
// whether it is removed then. Kept
// in the INI in a section of its own; a value that is missing or out of the plan's bounds reads as
// its default, which is a single run, as a run always was.
struct MeasureSettings {
    MeasurePlan plan;
    bool verify = true; // each archive read back and compared with the folder after its row
    bool removeArchives = false; // each archive removed once measured and checked

    static MeasureSettings Read(const QString& iniPath);
    bool Write(const QString& iniPath) const;
};
