// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QScreen;
class QWindow;

// Tells when the logical DPI a window is drawn at may have changed: it moved to another screen,
// or that screen's DPI changed.
class ScreenFollower : public QObject {
    Q_OBJECT
public:
    explicit ScreenFollower(QObject* parent) : QObject(parent) {}

    bool IsFollowing() const { return m_following; }
    // From now on, the window's screens; once a window has one (when it is first shown).
    void Follow(QWindow* window);

signals:
    void dpiChanged();

private:
    void OnScreen(QScreen* screen);

    bool m_following = false;
    QMetaObject::Connection m_dpiChanges; // of the screen the window is on
};
