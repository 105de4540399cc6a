// SPDX-License-Identifier: GPL-3.0-or-later
// The window on its screen: the layout in twips follows the logical DPI of the screen the window
// is on, when it is first shown, when it moves to another screen and when that screen's DPI
// changes.
#include "app/form1.h"

#include <QScreen>
#include <QWindow>

void Form1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!m_followingScreens && windowHandle()) {
        m_followingScreens = true;
        connect(windowHandle(), &QWindow::screenChanged, this, &Form1::FollowScreen);
        FollowScreen(windowHandle()->screen());
        return;
    }
    ApplyDpi();
}

void Form1::FollowScreen(QScreen* screen) {
    disconnect(m_dpiChanges);
    if (screen)
        m_dpiChanges = connect(screen, &QScreen::logicalDotsPerInchChanged, this, &Form1::ApplyDpi);
    ApplyDpi();
}
