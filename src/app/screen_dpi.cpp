// SPDX-License-Identifier: GPL-3.0-or-later
// The window on its screen: the layout in twips follows the logical DPI of the screen the window
// is on, when it is first shown, when it moves to another screen and when that screen's DPI
// changes.
#include "app/form1.h"

#include "app/screen_follower.h"

void Form1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    DrawIconOnceShown();
    if (!m_screens->IsFollowing() && windowHandle()) {
        m_screens->Follow(windowHandle());
        return;
    }
    ApplyDpi();
}
