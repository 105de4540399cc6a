#include "yield_hook.h"

#include "yield.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace {

// Often enough to keep the window painting, rarely enough not to slow a long load.
constexpr qint64 kYieldIntervalMs = 5;

void YieldToWindow() {
    static QElapsedTimer sinceLast;
    static bool inside = false;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread() || inside)
        return;
    if (sinceLast.isValid() && sinceLast.elapsed() < kYieldIntervalMs)
        return;
    // An event handled here may lead into the table store again; it must not yield once more.
    inside = true;
    QCoreApplication::processEvents();
    inside = false;
    sinceLast.start();
}

} // namespace

void InstallWindowYieldHook() {
    SetYieldHook(&YieldToWindow);
}
