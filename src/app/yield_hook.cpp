// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/yield_hook.h"

#include "table/yield.h"

#include <QCoreApplication>
#include <QThread>

namespace {

// Often enough to keep the window painting, rarely enough not to slow a long load; the table's
// Yield() keeps the interval.
constexpr std::chrono::milliseconds kYieldInterval{5};

void YieldToWindow() {
    static bool inside = false;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread() || inside)
        return;
    // An event handled here may lead into the table store again; it must not yield once more.
    inside = true;
    QCoreApplication::processEvents();
    inside = false;
}

} // namespace

void InstallWindowYieldHook() {
    SetYieldHook(&YieldToWindow, kYieldInterval);
}
