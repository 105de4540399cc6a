// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QRect>
#include <QString>

// The window's normal (restored) rectangle in pixels and its show state.
struct WindowPlacementRecord {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int showCmd = 1; // 1 normal, 2 minimized, 3 maximized
    // false: no edge was read from the INI, so the window keeps the place the system gives it.
    bool rectangleStored = true;
};

// What the placement procedures need of a window; the application implements it for its widget.
class PlacementWindow {
public:
    virtual ~PlacementWindow() = default;
    virtual WindowPlacementRecord GetPlacement() const = 0;
    virtual void SetPlacement(const WindowPlacementRecord& placement) = 0;
};

// programFolder + "/" (unless it already ends with one) + executable name without extension +
// ".ini"
QString WinPosIniPath(const QString& programFolder, const QString& executableName);

// Where a restored normal rectangle goes on the screens attached now (their available areas, in
// the desktop's coordinates): where it is, when any part of it lies on one; otherwise (the
// monitor it was on is gone) onto the nearest screen, its size kept where it fits and cut to the
// screen where it does not. No screens known: where it is.
QRect OntoAttachedScreens(const QRect& normal, const QList<QRect>& screens);

void SaveWindowPlacement(PlacementWindow& window, const QString& iniPath);
// Keys that are missing, or hold no decimal integer in the 32-bit range, keep the window's value.
void RestoreWindowPlacement(PlacementWindow& window, const QString& iniPath);

// The key's value (at most 255 characters), or the default when the file or the key is missing.
QString ReadIniString(const QString& fileName, const QString& section, const QString& key,
                      const QString& defaultValue);
bool WriteIniString(const QString& fileName, const QString& section, const QString& key,
                    const QString& value);
