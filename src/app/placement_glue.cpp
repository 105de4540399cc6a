// SPDX-License-Identifier: GPL-3.0-or-later
// The window's placement as the INI file keeps it: the normal rectangle and the show state.
#include "app/form1.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

constexpr int kShowNormal = 1;
constexpr int kShowMinimized = 2;
constexpr int kShowMaximized = 3;

} // namespace

WindowPlacementRecord Form1::GetPlacement() const {
    QRect normal = normalGeometry();
    if (normal.isEmpty())
        normal = geometry();
    WindowPlacementRecord placement;
    placement.left = normal.x();
    placement.top = normal.y();
    placement.right = normal.x() + normal.width();
    placement.bottom = normal.y() + normal.height();
    placement.showCmd =
        isMinimized() ? kShowMinimized : (isMaximized() ? kShowMaximized : kShowNormal);
    return placement;
}

void Form1::SetPlacement(const WindowPlacementRecord& placement) {
    // The rectangle is the normal one, so it is applied in the normal state.
    setWindowState(Qt::WindowNoState);
    const int width = placement.right - placement.left;
    const int height = placement.bottom - placement.top;
    // Without a stored rectangle the window manager chooses where the window first appears.
    if (placement.rectangleStored && width > 0 && height > 0) {
        QList<QRect> screens;
        for (const QScreen* screen : QGuiApplication::screens())
            screens << screen->availableGeometry();
        setGeometry(
            OntoAttachedScreens(QRect(placement.left, placement.top, width, height), screens));
    }
    if (placement.showCmd == kShowMinimized)
        setWindowState(Qt::WindowMinimized);
    else if (placement.showCmd == kShowMaximized)
        setWindowState(Qt::WindowMaximized);
}
