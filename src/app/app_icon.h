// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QString>

// The name the desktop entry, the AppStream metadata and the icon share (reverse DNS); the
// window system matches the running program to its desktop entry by it.
QString ApplicationId();

// The program's icon, from the same SVG file the install puts into the icon theme, rendered at
// the usual sizes so that no image plugin is needed.
QIcon KalventoIcon();

// What the application tells the desktop about itself before it makes a window: its desktop
// entry (the window draws the icon once it shows).
void SetApplicationIdentity();
