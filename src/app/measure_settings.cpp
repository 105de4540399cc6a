// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/measure_settings.h"

#include "settings/window_placement.h"

namespace {

const QString kSection = QStringLiteral("Measure");
const QString kRepeats = QStringLiteral("Repeats");
const QString kWarmup = QStringLiteral("Warmup");
const QString kInterleave = QStringLiteral("Interleave");
const QString kCache = QStringLiteral("Cache");
const QString kVerify = QStringLiteral("Verify");

const QString kAsItIs = QStringLiteral("AsItIs");
const QString kCold = QStringLiteral("Cold");
const QString kWarm = QStringLiteral("Warm");

int ReadCount(const QString& iniPath, const QString& key, int low, int high, int fallback) {
    const QString text = ReadIniString(iniPath, kSection, key, QString()).trimmed();
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && value >= low && value <= high ? value : fallback;
}

} // namespace

MeasureSettings MeasureSettings::Read(const QString& iniPath) {
    MeasureSettings settings;
    settings.repeats = ReadCount(iniPath, kRepeats, 1, MaxRepeats, settings.repeats);
    settings.warmup = ReadCount(iniPath, kWarmup, 0, MaxWarmup, settings.warmup);
    settings.interleave = ReadCount(iniPath, kInterleave, 0, 1, 1) == 1;
    settings.verify = ReadCount(iniPath, kVerify, 0, 1, 1) == 1;
    const QString cache = ReadIniString(iniPath, kSection, kCache, QString()).trimmed();
    if (cache.compare(kCold, Qt::CaseInsensitive) == 0)
        settings.cache = CacheState::Cold;
    else if (cache.compare(kWarm, Qt::CaseInsensitive) == 0)
        settings.cache = CacheState::Warm;
    return settings;
}

bool MeasureSettings::Write(const QString& iniPath) const {
    const QString cacheText = cache == CacheState::Cold   ? kCold
                              : cache == CacheState::Warm ? kWarm
                                                          : kAsItIs;
    // Each key on its own: one that cannot be written leaves the others as they were.
    bool written = WriteIniString(iniPath, kSection, kRepeats, QString::number(repeats));
    written = WriteIniString(iniPath, kSection, kWarmup, QString::number(warmup)) && written;
    written = WriteIniString(iniPath, kSection, kInterleave,
                             interleave ? QStringLiteral("1") : QStringLiteral("0")) &&
              written;
    written = WriteIniString(iniPath, kSection, kVerify,
                             verify ? QStringLiteral("1") : QStringLiteral("0")) &&
              written;
    return WriteIniString(iniPath, kSection, kCache, cacheText) && written;
}

void MeasureSettings::ApplyTo(RunOptions& options) const {
    options.repeats = repeats;
    options.warmup = warmup;
    options.interleave = interleave;
    options.cache = cache;
}
