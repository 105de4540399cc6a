// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/measure_settings.h"

#include "settings/window_placement.h"

namespace {

// Read and Write share these names. Renaming one makes values already saved under the old name go
// unread, and the defaults apply instead.
const QString kSection = QStringLiteral("Measure");
const QString kRepeats = QStringLiteral("Repeats");
const QString kWarmup = QStringLiteral("Warmup");
const QString kInterleave = QStringLiteral("Interleave");
const QString kCache = QStringLiteral("Cache");
const QString kVerify = QStringLiteral("Verify");
const QString kRemoveArchives = QStringLiteral("RemoveArchives");

// Write puts these words in the file; Read compares with Cold and Warm alone.
const QString kAsItIs = QStringLiteral("AsItIs");
const QString kCold = QStringLiteral("Cold");
const QString kWarm = QStringLiteral("Warm");

// A missing key, a text that is no whole number and a number out of range all give the fallback;
// nothing is clipped to the nearest limit. With limits 0 and 1, "2" gives the fallback, not 1.
int ReadCount(const QString& iniPath, const QString& key, int low, int high, int fallback) {
    const QString text = ReadIniString(iniPath, kSection, key, QString()).trimmed();
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && value >= low && value <= high ? value : fallback;
}

} // namespace

MeasureSettings MeasureSettings::Read(const QString& iniPath) {
    MeasureSettings settings;
    MeasurePlan& plan = settings.plan;
    // The plan's own default, still in place at this point, serves as the fallback.
    plan.repeats = ReadCount(iniPath, kRepeats, MeasurePlan::kMinRepeats, MeasurePlan::kMaxRepeats,
                             plan.repeats);
    plan.warmup =
        ReadCount(iniPath, kWarmup, MeasurePlan::kMinWarmup, MeasurePlan::kMaxWarmup, plan.warmup);
    // Switches are read as counts from 0 to 1. The fallback 1 keeps this one on unless the file
    // says 0: "no" is not a number, so it leaves it on.
    plan.interleave = ReadCount(iniPath, kInterleave, 0, 1, 1) == 1;
    settings.verify = ReadCount(iniPath, kVerify, 0, 1, 1) == 1;
    // Here the fallback is 0: archives are removed only when the file holds the number 1, and a
    // damaged value keeps them.
    settings.removeArchives = ReadCount(iniPath, kRemoveArchives, 0, 1, 0) == 1;
    const QString cache = ReadIniString(iniPath, kSection, kCache, QString()).trimmed();
    // Upper and lower case are alike here. AsItIs, a missing key or an unknown word matches
    // neither test and leaves the default state.
    if (cache.compare(kCold, Qt::CaseInsensitive) == 0)
        plan.cache = CacheState::Cold;
    else if (cache.compare(kWarm, Qt::CaseInsensitive) == 0)
        plan.cache = CacheState::Warm;
    return settings;
}

// True only when all six keys were written; after false, some of them may hold new values and
// others old ones.
bool MeasureSettings::Write(const QString& iniPath) const {
    const QString cacheText = plan.cache == CacheState::Cold   ? kCold
                              : plan.cache == CacheState::Warm ? kWarm
                                                               : kAsItIs;
    // Each key on its own: one that cannot be written leaves the others as they were.
    bool written = WriteIniString(iniPath, kSection, kRepeats, QString::number(plan.repeats));
    // The call stands left of && so that it runs even after an earlier failure; with written
    // first, one failed key would skip all those after it.
    written = WriteIniString(iniPath, kSection, kWarmup, QString::number(plan.warmup)) && written;
    written = WriteIniString(iniPath, kSection, kInterleave,
                             plan.interleave ? QStringLiteral("1") : QStringLiteral("0")) &&
              written;
    written = WriteIniString(iniPath, kSection, kVerify,
                             verify ? QStringLiteral("1") : QStringLiteral("0")) &&
              written;
    written = WriteIniString(iniPath, kSection, kRemoveArchives,
                             removeArchives ? QStringLiteral("1") : QStringLiteral("0")) &&
              written;
    return WriteIniString(iniPath, kSection, kCache, cacheText) && written;
}
