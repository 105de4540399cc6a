// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/screen_follower.h"

#include <QScreen>
#include <QWindow>

// Follows one window from screen to screen; once a window is taken, further calls do nothing.
// OnScreen is also called directly, so dpiChanged is emitted at once for the present screen.
void ScreenFollower::Follow(QWindow* window) {
    if (m_following || !window)
        return;
    m_following = true;
    connect(window, &QWindow::screenChanged, this, &ScreenFollower::OnScreen);
    OnScreen(window->screen());
}

void ScreenFollower::OnScreen(QScreen* screen) {
    // Drops the previous screen, so that its later DPI changes are not reported for this window.
    disconnect(m_dpiChanges);
    if (screen)
        m_dpiChanges =
            connect(screen, &QScreen::logicalDotsPerInchChanged, this, &ScreenFollower::dpiChanged);
    emit dpiChanged();
}
